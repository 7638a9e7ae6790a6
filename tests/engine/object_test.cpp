/*
 * Checks the object model that the binding exposes: class registration, access by name, signals,
 * deferred calls, object lifetime and Variant behaviour. The ObjectModel fixture registers a small
 * set of test classes, and tests then drive them through ClassDB, string names or callables.
 * Handlers append text to one shared log, so a single vector comparison covers which receiver ran,
 * in what order and with which arguments. Errors are read back from the runtime's log and compared
 * too, which also pins down the cases that must stay silent. The Variant tests near the end use
 * neither the fixture nor a runtime.
 */
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace godot;

namespace {

// Shared by the handlers of every test, so it outlives each fixture. SetUp empties it, and a test
// that looks at two emissions separately must clear it in between.
std::vector<std::string> calls;

class Emitter : public Object {
    GDCLASS(Emitter, Object)

protected:
    // Handlers connected to "fired" receive its one integer first, ahead of anything added with
    // bind().
    static void _bind_methods() { ADD_SIGNAL(MethodInfo("fired", PropertyInfo(Variant::INT, "value"))); }
};

class Receiver : public Object {
    GDCLASS(Receiver, Object)

public:
    int value = 0;
    // Prefix that tells receivers apart in the log. It is not bound, so it does not show up in the
    // property list.
    std::string name = "r";

    int get_value() const { return value; }
    void set_value(int p_value) { value = p_value; }
    int add(int a, int b) const { return a + b; }
    void record() { calls.push_back(name + ":record"); }
    // Not bound under a name, so tests reach it through callable_mp rather than call().
    void on_fired(int p_value) { calls.push_back(name + ":fired " + std::to_string(p_value)); }
    // The tag comes last because bound arguments follow emitted ones: emitting 4 to a handler
    // bound with "tag" on receiver "b" logs "b:tag 4".
    void on_fired_tagged(int p_value, const String &p_tag) {
        calls.push_back(name + ":" + p_tag.utf8().get_data() + " " + std::to_string(p_value));
    }

protected:
    static void _bind_methods() {
        ClassDB::bind_method(D_METHOD("get_value"), &Receiver::get_value);
        ClassDB::bind_method(D_METHOD("set_value", "value"), &Receiver::set_value);
        // The property refers to its accessors by name, so both have to be bound before this line.
        ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
        // Defaults fill parameters from the right, so 10 belongs to b and a call of add with only
        // 2 gives 12.
        ClassDB::bind_method(D_METHOD("add", "a", "b"), &Receiver::add, DEFVAL(10));
        ClassDB::bind_method(D_METHOD("record"), &Receiver::record);
    }
};

// Binds nothing of its own, so what tests reach by name on it shows that lookup climbs to
// Receiver.
class SubReceiver : public Receiver {
    GDCLASS(SubReceiver, Receiver)

protected:
    static void _bind_methods() {}
};

// Handles "tenths" itself, hides "value" from the editor and names itself.
class Hooked : public Receiver {
    GDCLASS(Hooked, Receiver)

protected:
    static void _bind_methods() {}
    // The result says whether the name was claimed. False passes it on to the bound properties,
    // which is how "value" still reaches set_value.
    bool _set(const StringName &p_name, const Variant &p_value) {
        if (p_name != StringName("tenths")) {
            return false;
        }
        // Setting "tenths" to 4 stores 40.
        value = int(p_value) * 10;
        return true;
    }
    // Mirrors _set and leaves r_value untouched for names it declines.
    bool _get(const StringName &p_name, Variant &r_value) const {
        if (p_name != StringName("tenths")) {
            return false;
        }
        // Integer division drops the remainder: 40 reads back as 4, and so would 47.
        r_value = value / 10;
        return true;
    }
    void _validate_property(PropertyInfo &p_property) const {
        if (p_property.name == StringName("value")) {
            // Changes only how the property is listed; "value" can still be set and read by name.
            p_property.usage = PROPERTY_USAGE_NO_EDITOR;
        }
    }
    String _to_string() const { return String("Hooked ") + itos(value); }
};

// Inherits the hooks above and adds its own _validate_property, which runs after the base's.
class HookedAgain : public Hooked {
    GDCLASS(HookedAgain, Hooked)

protected:
    static void _bind_methods() {}
    // Copies the usage it finds into the hint so that the order of the two hooks becomes visible.
    // Had it run before Hooked's version, the text would show the default usage instead of 2.
    void _validate_property(PropertyInfo &p_property) const {
        p_property.hint_string = String("seen with usage ") + itos(p_property.usage);
    }
};

class Counted : public RefCounted {
    GDCLASS(Counted, RefCounted)

protected:
    static void _bind_methods() {}
};

// callable_mp takes what the binding's overloads take, and nothing else.
template <class I, class M, class = void> struct MakesCallable : std::false_type {};
// Selected only if callable_mp accepts this instance and method type. Otherwise substitution fails
// without an error and the false primary template is used. The expression sits in decltype, so
// nothing is ever called.
template <class I, class M>
struct MakesCallable<I, M, std::void_t<decltype(callable_mp(std::declval<I>(), std::declval<M>()))>> : std::true_type {
};
static_assert(MakesCallable<Receiver *, decltype(&Receiver::record)>::value);
static_assert(MakesCallable<Receiver *, decltype(&Receiver::add)>::value, "a const method with a result");
// The instance type must match the method's class exactly; code holding a SubReceiver has to
// convert the pointer to Receiver * first.
static_assert(!MakesCallable<SubReceiver *, decltype(&Receiver::record)>::value, "a base method on a derived pointer");
static_assert(!MakesCallable<Receiver *, void (Receiver::*)() const>::value, "a const method returning void");
static_assert(!MakesCallable<const Receiver *, decltype(&Receiver::record)>::value, "a const instance");

// Returns a value so that a test can check the result passed back through Callable::call.
int twice(int p_value) {
    return 2 * p_value;
}

// Uses the prefix "static:" where the Receiver handlers put their name.
void record_fired(int p_value) {
    calls.push_back("static:fired " + std::to_string(p_value));
}

// Gives each test a new runtime, and with it the log that error_texts reads, plus registered
// classes and an empty call log.
class ObjectModel : public ::testing::Test {
protected:
    engine::Runtime runtime;

    void SetUp() override {
        runtime.set_echo(false);
        // Bases come before the classes derived from them, because the binding links a class to
        // its parent's entry when it is registered. SetUp runs for every test, hence the helper
        // instead of a direct registration.
        register_once<Emitter>();
        register_once<Receiver>();
        register_once<SubReceiver>();
        register_once<Hooked>();
        register_once<HookedAgain>();
        register_once<Counted>();
        calls.clear();
    }
};

TEST_F(ObjectModel, ClassHierarchyQueries) {
    struct Case {
        const char *cls;
        const char *inherits;
        bool expected;
    };
    // A class counts as its own parent, the relation does not run backwards, and an unknown name
    // gives false.
    const Case cases[] = {
        {"SubReceiver", "Receiver", true},  {"SubReceiver", "Object", true}, {"Receiver", "Receiver", true},
        {"Receiver", "SubReceiver", false}, {"Counted", "RefCounted", true}, {"Unknown", "Object", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ClassDB::is_parent_class(c.cls, c.inherits), c.expected) << c.cls << " / " << c.inherits;
    }
    EXPECT_EQ(ClassDB::get_parent_class("SubReceiver"), StringName("Receiver"));
    EXPECT_EQ(ClassDB::get_parent_class("Object"), StringName());
    EXPECT_TRUE(ClassDB::class_exists("Emitter"));
    EXPECT_FALSE(ClassDB::class_exists("Unknown"));

    // Receiver classes are not reference counted, so the caller owns the result and must memdelete
    // it.
    Object *made = ClassDB::instantiate("SubReceiver");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_class(), String("SubReceiver"));
    EXPECT_TRUE(made->is_class("Receiver"));
    EXPECT_FALSE(made->is_class("Emitter"));
    EXPECT_NE(Object::cast_to<Receiver>(made), nullptr);
    EXPECT_EQ(Object::cast_to<Emitter>(made), nullptr);
    // The cast gives the null pointer a static type; cast_to passes null through.
    EXPECT_EQ(Object::cast_to<Emitter>(static_cast<Object *>(nullptr)), nullptr);

    // Taken while the object is alive, since reading it through the pointer after memdelete would
    // be undefined. The ID can still be looked up afterwards.
    const uint64_t id = made->get_instance_id();
    EXPECT_EQ(ObjectDB::get_instance(id), made);
    memdelete(made);
    EXPECT_EQ(ObjectDB::get_instance(id), nullptr);

    // A new RefCounted lives as long as the Variant, or what it is handed to, holds it.
    uint64_t counted_id = 0;
    {
        const Ref<Counted> counted = ClassDB::instantiate("Counted");
        ASSERT_TRUE(counted.is_valid());
        // The temporary Variant that carried the object is gone by now, which leaves the Ref as
        // its sole holder.
        EXPECT_EQ(counted->get_reference_count(), 1);
        counted_id = counted->get_instance_id();
    }
    EXPECT_EQ(ObjectDB::get_instance(counted_id), nullptr);
    EXPECT_EQ(ClassDB::instantiate("Unknown").get_type(), Variant::NIL);
    // Exactly one entry: the failed instantiate is logged, while the earlier queries about
    // "Unknown" add nothing.
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Cannot get class 'Unknown'."});
}

TEST_F(ObjectModel, PropertiesAndMethodsByName) {
    SubReceiver *receiver = memnew(SubReceiver);
    receiver->set("value", 7);
    EXPECT_EQ(receiver->value, 7);
    EXPECT_EQ(int(receiver->get("value")), 7);
    // Neither writing nor reading an unknown property reports an error; the empty error list at
    // the end covers these lines as well.
    receiver->set("missing", 3);
    EXPECT_EQ(receiver->get("missing").get_type(), Variant::NIL);

    const TypedArray<Dictionary> properties = receiver->get_property_list();
    // The single entry is inherited from Receiver. ASSERT is used because the next line indexes
    // the array.
    ASSERT_EQ(properties.size(), 1);
    const Dictionary value_property = properties[0];
    EXPECT_EQ(String(value_property["name"]), String("value"));
    EXPECT_EQ(int64_t(value_property["usage"]), int64_t(PROPERTY_USAGE_DEFAULT));

    EXPECT_EQ(int(receiver->call("add", 2, 3)), 5);
    EXPECT_EQ(int(receiver->call("add", 2)), 12) << "the default fills the missing trailing argument";
    EXPECT_EQ(receiver->call("no_such_method", 1).get_type(), Variant::NIL);
    EXPECT_TRUE(receiver->has_method("record"));
    EXPECT_FALSE(receiver->has_method("no_such_method"));
    EXPECT_TRUE(error_texts(runtime).empty()) << "a missing method is silent";
    memdelete(receiver);
}

TEST_F(ObjectModel, ClassHooksComeBeforeBoundPropertiesAndShapeTheList) {
    HookedAgain *hooked = memnew(HookedAgain);
    hooked->set("tenths", 4);
    EXPECT_EQ(hooked->value, 40);
    EXPECT_EQ(int(hooked->get("tenths")), 4);
    // Both hooks return false for this name, so the value is stored as 7, not scaled to 70.
    hooked->set("value", 7);
    EXPECT_EQ(int(hooked->get("value")), 7) << "a property the hooks decline reaches the bound setter and getter";
    EXPECT_EQ(hooked->get("missing").get_type(), Variant::NIL);
    EXPECT_EQ(hooked->to_string(), String("Hooked 7"));

    const TypedArray<Dictionary> properties = hooked->get_property_list();
    // "tenths" works by name but is not listed, since the hooks answer for it without declaring
    // it.
    ASSERT_EQ(properties.size(), 1);
    const Dictionary value_property = properties[0];
    EXPECT_EQ(int64_t(value_property["usage"]), int64_t(PROPERTY_USAGE_NO_EDITOR));
    EXPECT_EQ(String(value_property["hint_string"]), String("seen with usage 2")) << "the base class validates first";

    Receiver *plain = memnew(Receiver);
    // Without a _to_string hook the text is built from the class name and instance ID.
    EXPECT_EQ(plain->to_string(), String("<Receiver#") + itos(int64_t(plain->get_instance_id())) + ">");
    memdelete(plain);
    memdelete(hooked);
}

TEST_F(ObjectModel, SignalsRunInConnectionOrderWithBoundArgumentsLast) {
    Emitter *emitter = memnew(Emitter);
    Receiver *first = memnew(Receiver);
    Receiver *second = memnew(Receiver);
    first->name = "a";
    second->name = "b";
    // The second receiver is connected first on purpose, so the expected order cannot come from
    // creation order or from the names.
    ASSERT_EQ(emitter->connect("fired", callable_mp(second, &Receiver::on_fired_tagged).bind("tag")), OK);
    ASSERT_EQ(emitter->connect("fired", callable_mp(first, &Receiver::on_fired)), OK);

    emitter->emit_signal("fired", 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:tag 4", "a:fired 4"}));

    EXPECT_TRUE(emitter->is_connected("fired", callable_mp(first, &Receiver::on_fired)));
    // A newly built callable finds the old connection because callables compare by object and
    // method, not by identity.
    emitter->disconnect("fired", callable_mp(first, &Receiver::on_fired));
    calls.clear();
    emitter->emit_signal("fired", 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:tag 5"}));

    memdelete(first);
    memdelete(second);
    memdelete(emitter);
}

TEST_F(ObjectModel, StaticCallablesCallTheirFunctionWithoutAnObject) {
    const Callable doubler = callable_mp_static(&twice);
    EXPECT_EQ(int(doubler.call(4)), 8);
    EXPECT_TRUE(doubler.is_valid());
    // A static callable is valid even though it has no target object, so a null object alone does
    // not mean an unusable callable.
    EXPECT_EQ(doubler.get_object(), nullptr);
    // Equality follows the function pointer, so two separately made callables for the same
    // function match.
    EXPECT_EQ(doubler, callable_mp_static(&twice));
    EXPECT_NE(doubler, callable_mp_static(&record_fired));

    Emitter *emitter = memnew(Emitter);
    ASSERT_EQ(emitter->connect("fired", callable_mp_static(&record_fired)), OK);
    emitter->emit_signal("fired", 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"static:fired 6"}));
    memdelete(emitter);
}

TEST_F(ObjectModel, ConnectionErrors) {
    Emitter *emitter = memnew(Emitter);
    Receiver *receiver = memnew(Receiver);
    const Callable handler = callable_mp(receiver, &Receiver::on_fired);
    ASSERT_EQ(emitter->connect("fired", handler), OK);
    // Starts the error log afresh so that the indexes below match the four failing calls that
    // follow.
    runtime.clear_log();

    EXPECT_EQ(emitter->connect("fired", handler), ERR_INVALID_PARAMETER);
    EXPECT_EQ(emitter->connect("fired", handler.bind(1)), ERR_INVALID_PARAMETER)
        << "bound arguments do not make a second connection distinct";
    EXPECT_EQ(emitter->connect("nope", handler), ERR_INVALID_PARAMETER);
    EXPECT_EQ(emitter->emit_signal("nope"), ERR_UNAVAILABLE);
    const std::vector<std::string> errors = error_texts(runtime);
    // Stops the test here on a wrong count, as the lines below index into the vector.
    ASSERT_EQ(errors.size(), 4u);
    // Calling rfind with position 0 can match only at the start, which makes this a prefix test.
    // The entry at index 1 comes from the bound duplicate and is covered by the count alone.
    EXPECT_EQ(errors[0].rfind("Signal 'fired' is already connected to given callable", 0), 0u) << errors[0];
    EXPECT_NE(errors[2].find("Attempt to connect nonexistent signal 'nope'"), std::string::npos) << errors[2];
    EXPECT_EQ(errors[3], "Can't emit non-existing signal \"nope\".");

    calls.clear();
    emitter->emit_signal("fired", 1);
    EXPECT_EQ(calls.size(), 1u) << "the rejected connections were not added";
    memdelete(receiver);
    memdelete(emitter);
}

TEST_F(ObjectModel, ConnectionsDieWithEitherEnd) {
    Emitter *emitter = memnew(Emitter);
    Receiver *doomed = memnew(Receiver);
    Receiver *survivor = memnew(Receiver);
    survivor->name = "s";
    emitter->connect("fired", callable_mp(doomed, &Receiver::on_fired));
    emitter->connect("fired", callable_mp(survivor, &Receiver::on_fired));

    // Freeing the target removes its connection from the emitter, so the list below holds one
    // entry, not two.
    memdelete(doomed);
    emitter->emit_signal("fired", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"s:fired 2"}));
    EXPECT_EQ(emitter->get_signal_connection_list("fired").size(), 1);

    // Freeing the emitter first must leave the survivor with nothing dangling to clean up.
    memdelete(emitter);
    memdelete(survivor);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(ObjectModel, DeferredCallsWaitForTheFrameAndSkipFreedTargets) {
    Receiver *kept = memnew(Receiver);
    Receiver *freed = memnew(Receiver);
    kept->name = "k";
    freed->name = "f";
    // Queues three calls in a known order, by name and by callable. The middle one targets the
    // object freed before the frame, so the result shows that dropping it neither stops nor
    // reorders the others.
    kept->call_deferred("record");
    callable_mp(freed, &Receiver::on_fired).call_deferred(3);
    callable_mp(kept, &Receiver::on_fired).call_deferred(9);
    EXPECT_TRUE(calls.empty()) << "deferred calls are queued, not run";

    memdelete(freed);
    runtime.iterate();
    EXPECT_EQ(calls, (std::vector<std::string>{"k:record", "k:fired 9"}));
    EXPECT_TRUE(error_texts(runtime).empty());
    memdelete(kept);
}

TEST_F(ObjectModel, ReferencesAndVariantsShareOwnership) {
    uint64_t id = 0;
    // Declared outside the block so that it outlives the Ref inside. The count goes 1, then 2 with
    // this Variant, 1 after the block, 2 with "again", 1 once the Variant is reset and 0 at unref.
    Variant held;
    {
        Ref<Counted> counted;
        counted.instantiate();
        id = counted->get_instance_id();
        EXPECT_EQ(counted->get_reference_count(), 1);
        held = counted;
        EXPECT_EQ(counted->get_reference_count(), 2);
    }
    ASSERT_NE(ObjectDB::get_instance(id), nullptr) << "the Variant keeps the object alive";
    Ref<Counted> again = held;
    EXPECT_EQ(again->get_instance_id(), id);
    held = Variant();
    again.unref();
    EXPECT_EQ(ObjectDB::get_instance(id), nullptr) << "the last reference frees it";

    // reference_ptr holds an object of its own type only.
    Ref<Counted> adopted;
    // The Ref becomes the first holder of the new object, so the count is 1 and no memdelete is
    // needed.
    adopted.reference_ptr(memnew(Counted));
    EXPECT_EQ(adopted->get_reference_count(), 1);
    Ref<RefCounted> base;
    base.instantiate();
    Ref<Counted> typed;
    typed.reference_ptr(base.ptr());
    EXPECT_TRUE(typed.is_null()) << "a plain RefCounted is no Counted";
    // A rejected pointer takes no reference, so the count stays at 1.
    EXPECT_EQ(base->get_reference_count(), 1);
    typed.reference_ptr(adopted.ptr());
    EXPECT_EQ(*typed, adopted.ptr());
    EXPECT_EQ(adopted->get_reference_count(), 2);

    Receiver *plain = memnew(Receiver);
    // Receiver is not reference counted, so this Variant does not keep it alive; it can only tell
    // later that the object is gone.
    Variant pointer = plain;
    memdelete(plain);
    EXPECT_EQ(pointer.operator Object *(), nullptr) << "a freed object reads back as null";
    EXPECT_EQ(pointer.stringify(), String("<Freed Object>"));
}

TEST(ObjectDeathTest, MemdeleteOfNullStopsTheProgram) {
    engine::Runtime runtime;
    // The statement runs in a child process, so the test program survives the abort. The pattern
    // is a regular expression, which is why the parentheses are escaped.
    EXPECT_DEATH(memdelete(static_cast<Object *>(nullptr)), "memdelete\\(\\) was given a null pointer.");
}

// The binding's integer constructors are the fixed-width ones; a long long matches none of them better.
static_assert(std::is_constructible_v<Variant, int8_t> && std::is_constructible_v<Variant, uint8_t> &&
              std::is_constructible_v<Variant, int16_t> && std::is_constructible_v<Variant, uint16_t> &&
              std::is_constructible_v<Variant, int32_t> && std::is_constructible_v<Variant, uint32_t> &&
              std::is_constructible_v<Variant, int64_t> && std::is_constructible_v<Variant, uint64_t>);
// Where int64_t is long, long long is a separate type whose conversions to the integer
// constructors rank equally, so the call is ambiguous. Where the two are the same type, the first
// operand already makes this true.
static_assert(std::is_same_v<int64_t, long long> || !std::is_constructible_v<Variant, long long>);

TEST(Variant, ConversionsAndText) {
    struct Case {
        Variant value;
        Variant::Type type;
        const char *text;
    };
    // The "text" row also guards against a string literal turning into a bool, which is the
    // built-in conversion for pointers. Whole floats print without a fraction, so 3.0 gives "3".
    const Case cases[] = {
        {Variant(), Variant::NIL, "<null>"},
        {Variant(true), Variant::BOOL, "true"},
        {Variant(42), Variant::INT, "42"},
        {Variant(0.5), Variant::FLOAT, "0.5"},
        {Variant(3.0), Variant::FLOAT, "3"},
        {Variant("text"), Variant::STRING, "text"},
        {Variant(StringName("name")), Variant::STRING_NAME, "name"},
        {Variant(NodePath("/root/A")), Variant::NODE_PATH, "/root/A"},
        {Variant(Vector3(1, 2.5, -3)), Variant::VECTOR3, "(1, 2.5, -3)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.value.get_type(), c.type) << c.text;
        EXPECT_EQ(c.value.stringify(), String(c.text));
    }
    // Conversion to an integer cuts off the fraction instead of rounding, so 2.9 gives 2.
    EXPECT_EQ(int64_t(Variant(2.9)), 2);
    EXPECT_EQ(double(Variant(4)), 4.0);
    EXPECT_EQ(StringName(Variant("abc")), StringName("abc"));
    EXPECT_TRUE(Variant(1) != Variant(1.0)) << "equality is per type, as dictionary keys need";

    Array array;
    array.push_back(1);
    array.push_back("two");
    Array alias = array;
    alias.push_back(3);
    EXPECT_EQ(array.size(), 3) << "arrays are shared by reference";
    // Strings are quoted inside an array, unlike the top-level "text" case above.
    EXPECT_EQ(Variant(array).stringify(), String("[1, \"two\", 3]"));
    // duplicate() makes separate storage, so growing the copy to four elements leaves the original
    // at three.
    Array copy = array.duplicate();
    copy.push_back(4);
    EXPECT_EQ(array.size(), 3);
}

TEST(Variant, ArraySlices) {
    Array numbers;
    for (int i = 0; i < 5; i++) {
        numbers.push_back(i);
    }
    struct Case {
        int64_t begin;
        int64_t end;
        int64_t step;
        const char *expected;
    };
    // The end is exclusive and negative indexes count from the back: with five elements, -2 means
    // index 3. An end past the array is clamped. For a backward slice to include index 0, its end
    // must lie before the start: -6 + 5 is -1, giving 4, 2, 0, whereas 0 as the end stops at 1.
    const Case cases[] = {
        {1, 3, 1, "[1, 2]"},     {-2, INT32_MAX, 1, "[3, 4]"}, {0, 5, 2, "[0, 2, 4]"},
        {3, 0, -1, "[3, 2, 1]"}, {4, -6, -2, "[4, 2, 0]"},     {7, 9, 1, "[]"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Variant(numbers.slice(c.begin, c.end, c.step)).stringify(), String(c.expected))
            << c.begin << ".." << c.end << " step " << c.step;
    }
}

TEST(Variant, TruthIsNotZero) {
    struct Case {
        Variant value;
        bool expected;
    };
    // Each type's zero or empty value is false, as is a null object. One nonzero component is
    // enough to make a vector true, and negative numbers are true.
    const Case cases[] = {
        {Variant(), false},          {Variant(0), false},
        {Variant(-2), true},         {Variant(0.0), false},
        {Variant(""), false},        {Variant("a"), true},
        {Variant(Vector3()), false}, {Variant(Vector3(0, 0, 1)), true},
        {Variant(Array()), false},   {Variant(static_cast<Object *>(nullptr)), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.value.booleanize(), c.expected) << c.value.stringify().utf8().get_data();
    }
}

} // namespace
