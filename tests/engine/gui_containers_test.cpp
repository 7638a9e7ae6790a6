/*
 * Checks where layout containers place their children and how much room they ask for, in pixels
 * worked out by hand. A test builds containers under a canvas layer, sets sizes, flags and theme
 * values, then runs one runtime iteration, because pending layout is done there and rects read
 * earlier are old. Minimum sizes travel up from child to container, and rects come back down. The
 * fixture fails a test that leaves errors in the runtime's log, so steps that provoke one clear
 * the log afterwards.
 */
#include "support/log_matchers.h"
#include "support/make_child.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/box_container.hpp>
#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/classes/center_container.hpp>
#include <godot_cpp/classes/grid_container.hpp>
#include <godot_cpp/classes/h_box_container.hpp>
#include <godot_cpp/classes/h_split_container.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/margin_container.hpp>
#include <godot_cpp/classes/panel_container.hpp>
#include <godot_cpp/classes/scroll_container.hpp>
#include <godot_cpp/classes/tab_container.hpp>
#include <godot_cpp/classes/v_box_container.hpp>
#include <godot_cpp/classes/v_split_container.hpp>
#include <godot_cpp/classes/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// A child that needs p_minimum, with the given size flags.
Control *child(Node *p_parent, const char *p_name, Vector2 p_minimum, int p_h_flags = Control::SIZE_FILL,
               int p_v_flags = Control::SIZE_FILL) {
    Control *control = make_child<Control>(p_parent, p_name);
    control->set_custom_minimum_size(p_minimum);
    control->set_h_size_flags(p_h_flags);
    control->set_v_size_flags(p_v_flags);
    return control;
}

// Lists rects in child order and in the parent's coordinates, hidden children included. The
// children must be Controls, since the cast's result is used unchecked.
std::vector<Rect2> rects_of(const Node *p_parent) {
    std::vector<Rect2> rects;
    for (int32_t i = 0; i < p_parent->get_child_count(); i++) {
        rects.push_back(Object::cast_to<Control>(p_parent->get_child(i))->get_rect());
    }
    return rects;
}

// Writes down the signals of a container it hears.
class SignalLog : public Object {
public:
    std::vector<std::string> lines;
    void on_signal(const String &p_signal) { lines.push_back(p_signal.utf8().get_data()); }
    // A signal's own argument comes before the bound ones, so the tab arrives first and the name
    // given to bind second, making lines such as "tab_changed 1".
    void on_tab(int64_t p_tab, const String &p_signal) {
        lines.push_back(std::string(p_signal.utf8().get_data()) + " " + std::to_string(p_tab));
    }
};

// The layer is no container, so a size set on a control right under it stands unless the control's
// minimum is larger.
class GuiContainersTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    CanvasLayer *layer = nullptr;

    GuiContainersTest() {
        runtime.set_echo(false);
        layer = make_child<CanvasLayer>(runtime.root(), "Layer");
    }
    // Runs while the runtime still exists, because members are destroyed after this body. An
    // unexpected error fails the test here even when its own expectations held.
    ~GuiContainersTest() override { EXPECT_TRUE(error_texts(runtime).empty()); }

    // A container of the size under the layer, laid out once its children are in.
    template <class T> T *container(Vector2 p_size, const std::function<void(T *)> &p_fill) {
        // The box belongs to the layer. Callers that need another one in the same test free this
        // one first, so the layer holds a single Box at a time.
        T *box = make_child<T>(layer, "Box");
        box->set_size(p_size);
        p_fill(box);
        runtime.iterate();
        return box;
    }
};

// Each case fills an empty box, and its rects are compared in child order. Along the box,
// separations and the minimums of children that do not expand come off first; the rest goes to the
// expanding children or, if there are none, is placed by the alignment.
TEST_F(GuiContainersTest, BoxesLineTheirChildrenUpAsTheirFlagsAndRatiosSay) {
    struct Case {
        const char *what;
        bool vertical;
        std::function<void(BoxContainer *)> fill;
        std::vector<Rect2> rects;
    };
    using C = Control;
    // Three children of 20, 30 and 10 pixels down a 200x300 box, 4 apart by default.
    const auto three = [](BoxContainer *p_box, int p_first = C::SIZE_FILL, int p_second = C::SIZE_FILL,
                          int p_third = C::SIZE_FILL) {
        child(p_box, "A", Vector2(50, 20), C::SIZE_FILL, p_first);
        child(p_box, "B", Vector2(80, 30), C::SIZE_FILL, p_second);
        child(p_box, "C", Vector2(20, 10), C::SIZE_FILL, p_third);
    };
    const Case cases[] = {
        {"at the begin",
         true,
         [&](BoxContainer *p_box) { three(p_box); },
         {Rect2(0, 0, 200, 20), Rect2(0, 24, 200, 30), Rect2(0, 58, 200, 10)}},
        {"centred",
         true,
         [&](BoxContainer *p_box) {
             // The column needs 20 + 4 + 30 + 4 + 10 = 68 of 300 pixels. Half of the 232 left
             // over, 116, goes above the first child.
             three(p_box);
             p_box->set_alignment(BoxContainer::ALIGNMENT_CENTER);
         },
         {Rect2(0, 116, 200, 20), Rect2(0, 140, 200, 30), Rect2(0, 174, 200, 10)}},
        {"at the end",
         true,
         [&](BoxContainer *p_box) {
             three(p_box);
             p_box->set_alignment(BoxContainer::ALIGNMENT_END);
         },
         {Rect2(0, 232, 200, 20), Rect2(0, 256, 200, 30), Rect2(0, 290, 200, 10)}},
        {"one expanding takes the rest, whatever the alignment",
         true,
         [&](BoxContainer *p_box) {
             // B grows to 300 - 8 - 20 - 10 = 262, which leaves no spare room for the alignment to
             // move.
             three(p_box, C::SIZE_FILL, C::SIZE_EXPAND_FILL);
             p_box->set_alignment(BoxContainer::ALIGNMENT_END);
         },
         {Rect2(0, 0, 200, 20), Rect2(0, 24, 200, 262), Rect2(0, 290, 200, 10)}},
        {"two share by their ratios, the last takes the odd pixel",
         true,
         [&](BoxContainer *p_box) {
             // B and the separations take 38, so A and C share 262 at one to three: 65.5 and
             // 196.5. A is cut down to 65 and C gets the remaining 197.
             three(p_box, C::SIZE_EXPAND_FILL, C::SIZE_FILL, C::SIZE_EXPAND_FILL);
             Object::cast_to<Control>(p_box->get_child(2))->set_stretch_ratio(3);
         },
         {Rect2(0, 0, 200, 65), Rect2(0, 69, 200, 30), Rect2(0, 103, 200, 197)}},
        {"a share below a minimum keeps the minimum",
         true,
         [&](BoxContainer *p_box) {
             // Equal shares of 262 would be 131, less than the 200 that A is given below. A keeps
             // its 200 and C gets what remains, 62.
             three(p_box, C::SIZE_EXPAND_FILL, C::SIZE_FILL, C::SIZE_EXPAND_FILL);
             Object::cast_to<Control>(p_box->get_child(0))->set_custom_minimum_size(Vector2(0, 200));
         },
         {Rect2(0, 0, 200, 200), Rect2(0, 204, 200, 30), Rect2(0, 238, 200, 62)}},
        {"an expanding child that does not fill sits in its share",
         true,
         [&](BoxContainer *p_box) { three(p_box, C::SIZE_FILL, C::SIZE_EXPAND | C::SIZE_SHRINK_CENTER); },
         {Rect2(0, 0, 200, 20), Rect2(0, 140, 200, 30), Rect2(0, 290, 200, 10)}},
        {"a hidden child is skipped",
         true,
         [&](BoxContainer *p_box) {
             // Neither B's height nor a separation for it counts, so C moves up to 20 + 4 = 24.
             three(p_box);
             Object::cast_to<Control>(p_box->get_child(1))->hide();
         },
         // The hidden one keeps the rect it had of its own.
         {Rect2(0, 0, 200, 20), Rect2(0, 0, 80, 30), Rect2(0, 24, 200, 10)}},
        {"the separation overridden",
         true,
         [&](BoxContainer *p_box) {
             three(p_box);
             p_box->set("theme_override_constants/separation", 10);
         },
         {Rect2(0, 0, 200, 20), Rect2(0, 30, 200, 30), Rect2(0, 70, 200, 10)}},
        {"across: shrunk to the begin, the centre and the end",
         true,
         [&](BoxContainer *p_box) {
             // These flags act across the column: a 50-pixel child has 150 spare pixels beside it,
             // so it starts at 0, 75 or 150.
             child(p_box, "A", Vector2(50, 20), C::SIZE_SHRINK_BEGIN);
             child(p_box, "B", Vector2(50, 20), C::SIZE_SHRINK_CENTER);
             child(p_box, "C", Vector2(50, 20), C::SIZE_SHRINK_END);
         },
         {Rect2(0, 0, 50, 20), Rect2(75, 24, 50, 20), Rect2(150, 48, 50, 20)}},
        {"in a row",
         false,
         [&](BoxContainer *p_box) {
             // In a row B expands to 200 - 50 - 4 = 146 pixels and is shrunk to the bottom, at 300
             // - 20 = 280.
             child(p_box, "A", Vector2(50, 20));
             child(p_box, "B", Vector2(30, 20), C::SIZE_EXPAND_FILL, C::SIZE_SHRINK_END);
         },
         {Rect2(0, 0, 50, 300), Rect2(54, 280, 146, 20)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BoxContainer *box = nullptr;
        if (c.vertical) {
            box = container<VBoxContainer>(Vector2(200, 300), [&](VBoxContainer *p_box) { c.fill(p_box); });
        } else {
            box = container<HBoxContainer>(Vector2(200, 300), [&](HBoxContainer *p_box) { c.fill(p_box); });
        }
        EXPECT_EQ(rects_of(box), c.rects);
        // Frees the box before the next case adds its own to the same layer.
        memdelete(box);
    }
}

TEST_F(GuiContainersTest, MinimumSizesGoUpThroughNestedContainers) {
    // Margin (10 each side) > Box > Title, Hint, Spare (hidden); the margin's own rect is its minimum.
    MarginContainer *margin = make_child<MarginContainer>(layer, "Margin");
    for (const char *side : {"margin_left", "margin_top", "margin_right", "margin_bottom"}) {
        margin->add_theme_constant_override(side, 10);
    }
    VBoxContainer *box = make_child<VBoxContainer>(margin, "Box");
    Label *title = make_child<Label>(box, "Title");
    Label *hint = make_child<Label>(box, "Hint");
    make_child<Label>(box, "Spare")->hide();
    title->set_text("Drive");
    hint->set_text("Quit");
    runtime.iterate();
    // "Drive" is the wider text, 5 characters of 9 pixels. The hidden label adds neither a line
    // nor a separation, or the height would be 77.
    EXPECT_EQ(box->get_combined_minimum_size(), Vector2(45, 23 + 4 + 23));
    EXPECT_EQ(margin->get_size(), Vector2(65, 70));
    EXPECT_EQ(box->get_rect(), Rect2(10, 10, 45, 50));

    // A longer text reaches the margin at the next flush, and the margin's parent area grows it.
    title->set_text("Drive to the exit");
    EXPECT_EQ(margin->get_size(), Vector2(65, 70));
    runtime.iterate();
    // 17 characters of 9 pixels plus both side margins; the text is still one line, so the height
    // stays.
    EXPECT_EQ(margin->get_size(), Vector2(17 * 9 + 20, 70));
    EXPECT_EQ(title->get_rect(), Rect2(0, 0, 153, 23));
}

TEST_F(GuiContainersTest, ChangesSortOnceAtTheNextFlush) {
    VBoxContainer *box = make_child<VBoxContainer>(layer, "Box");
    box->set_size(Vector2(100, 100));
    Control *a = child(box, "A", Vector2(10, 10));
    Control *b = child(box, "B", Vector2(10, 20));
    // Lays the box out before the log is connected, so this first sort is not among the recorded
    // lines.
    runtime.iterate();
    EXPECT_EQ(a->get_rect(), Rect2(0, 0, 100, 10));
    SignalLog log;
    for (const char *signal : {"pre_sort_children", "sort_children"}) {
        box->connect(signal, callable_mp(&log, &SignalLog::on_signal).bind(String(signal)));
    }
    box->move_child(b, 0);
    a->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    b->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    b->set_stretch_ratio(2);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(a->get_rect(), Rect2(0, 0, 100, 10)) << "placed at the flush, not before";
    runtime.iterate();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"pre_sort_children", "sort_children"}));
    // 96 pixels shared two to one.
    EXPECT_EQ(b->get_rect(), Rect2(0, 0, 100, 64));
    // A comes after B's 64 pixels and the separation of 4, with 96 / 3 = 32 for itself.
    EXPECT_EQ(a->get_rect(), Rect2(0, 68, 100, 32));

    // A child that leaves gives its room back.
    log.lines.clear();
    // Removing B detaches it without freeing it, so the test has to do that itself.
    box->remove_child(b);
    memdelete(b);
    runtime.iterate();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"pre_sort_children", "sort_children"}));
    // A single child has no separation beside it, so A gets the full 100 pixels.
    EXPECT_EQ(a->get_rect(), Rect2(0, 0, 100, 100));
}

TEST_F(GuiContainersTest, AGridSizesColumnsAndRowsByTheirLargestChild) {
    // 300x200, two columns, 4 apart: columns of 60 and 80, rows of 30, 40 and 25.
    const auto fill = [](GridContainer *p_grid, int p_expanding_flags) {
        // Children go in row by row: A and B, C and D, then E alone. C sets the width of the first
        // column and B that of the second; B, D and E set the row heights.
        p_grid->set_columns(2);
        child(p_grid, "A", Vector2(50, 20));
        child(p_grid, "B", Vector2(80, 30), p_expanding_flags);
        child(p_grid, "C", Vector2(60, 10));
        child(p_grid, "D", Vector2(40, 40));
        child(p_grid, "E", Vector2(30, 25));
    };
    GridContainer *grid =
        container<GridContainer>(Vector2(300, 200), [&](GridContainer *p_grid) { fill(p_grid, Control::SIZE_FILL); });
    // 60 + 4 + 80 wide and 30 + 4 + 40 + 4 + 25 high. The rest of the 300x200 stays empty because
    // no child expands.
    EXPECT_EQ(grid->get_combined_minimum_size(), Vector2(144, 103));
    EXPECT_EQ(rects_of(grid), (std::vector<Rect2>{Rect2(0, 0, 60, 30), Rect2(64, 0, 80, 30), Rect2(0, 34, 60, 40),
                                                  Rect2(64, 34, 80, 40), Rect2(0, 78, 60, 25)}));
    memdelete(grid);

    // An expanding child makes its whole column take the width left.
    grid = container<GridContainer>(Vector2(300, 200), [&](GridContainer *p_grid) {
        // B alone has the flag, yet D below it widens as well: 300 - 60 - 4 = 236.
        fill(p_grid, Control::SIZE_EXPAND_FILL);
        p_grid->add_theme_constant_override("v_separation", 0);
    });
    EXPECT_EQ(rects_of(grid), (std::vector<Rect2>{Rect2(0, 0, 60, 30), Rect2(64, 0, 236, 30), Rect2(0, 30, 60, 40),
                                                  Rect2(64, 30, 236, 40), Rect2(0, 70, 60, 25)}));
    runtime.clear_log();
    // Zero columns are refused with one error and the earlier count stays. The log was cleared
    // first so that the count below covers this call.
    grid->set_columns(0);
    EXPECT_EQ(grid->get_columns(), 2);
    EXPECT_EQ(error_texts(runtime).size(), 1u);
    // Drops the expected error, which the fixture's destructor would otherwise report.
    runtime.clear_log();
}

// The same 50x20 child goes into a 200x100 container in each case, so the differences come from
// the container's own rules.
TEST_F(GuiContainersTest, OneChildContainersPlaceTheirChild) {
    struct Case {
        const char *what;
        std::function<Container *()> make_container;
        Rect2 rect;
        Vector2 minimum;
    };
    const Case cases[] = {
        {"margins",
         [&] {
             MarginContainer *margin = make_child<MarginContainer>(layer, "Box");
             // Four different values tell the sides apart: the child gets 200 - 5 - 7 = 188 by 100
             // - 6 - 8 = 86, and the minimum is 50 + 12 by 20 + 14.
             margin->set("theme_override_constants/margin_left", 5);
             margin->set("theme_override_constants/margin_top", 6);
             margin->set("theme_override_constants/margin_right", 7);
             margin->set("theme_override_constants/margin_bottom", 8);
             return margin;
         },
         Rect2(5, 6, 188, 86), Vector2(62, 34)},
        {"centred", [&] { return make_child<CenterContainer>(layer, "Box"); }, Rect2(75, 40, 50, 20), Vector2(50, 20)},
        {"centred on the top left corner",
         [&] {
             CenterContainer *center = make_child<CenterContainer>(layer, "Box");
             // The child's centre lies on the container's origin, so its corner is at minus half
             // its size, and the container asks for no room.
             center->set_use_top_left(true);
             return center;
         },
         Rect2(-25, -10, 50, 20), Vector2()},
        {"a panel", [&] { return make_child<PanelContainer>(layer, "Box"); }, Rect2(0, 0, 200, 100), Vector2(50, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Container *box = c.make_container();
        box->set_size(Vector2(200, 100));
        Control *inner = child(box, "Inner", Vector2(50, 20));
        runtime.iterate();
        EXPECT_EQ(inner->get_rect(), c.rect);
        EXPECT_EQ(box->get_combined_minimum_size(), c.minimum);
        memdelete(box);
    }
}

// The page sits at the negated scroll value. Scrolling ends where the bottom of the page meets
// that of the container, at 400 - 100 = 300.
TEST_F(GuiContainersTest, AScrollContainerMovesItsChildByTheScrollWithinWhatThereIs) {
    ScrollContainer *scroll = container<ScrollContainer>(Vector2(200, 100), [](ScrollContainer *p_scroll) {
        child(p_scroll, "Page", Vector2(50, 400), Control::SIZE_EXPAND_FILL, Control::SIZE_FILL);
    });
    Control *page = Object::cast_to<Control>(scroll->get_child(0));
    EXPECT_EQ(scroll->get_combined_minimum_size(), Vector2());
    EXPECT_EQ(page->get_rect(), Rect2(0, 0, 200, 400));
    scroll->set_v_scroll(120);
    runtime.iterate();
    EXPECT_EQ(page->get_rect(), Rect2(0, -120, 200, 400));
    // Beyond the end: after the iteration the stored value itself reads 300, not just the page's
    // position.
    scroll->set_v_scroll(1000);
    runtime.iterate();
    EXPECT_EQ(scroll->get_v_scroll(), 300);
    EXPECT_EQ(page->get_position(), Vector2(0, -300));
    // An axis that does not scroll needs the child's room.
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    // The width still scrolls and so asks for nothing. The new minimum can be read without an
    // iteration.
    EXPECT_EQ(scroll->get_combined_minimum_size(), Vector2(0, 400));
}

TEST_F(GuiContainersTest, ATabContainerShowsItsCurrentTabBelowTheBar) {
    TabContainer *tabs = container<TabContainer>(Vector2(300, 200), [](TabContainer *p_tabs) {
        child(p_tabs, "Drive", Vector2(40, 40));
        child(p_tabs, "Garage", Vector2(120, 80));
    });
    Control *drive = tabs->get_tab_control(0);
    Control *garage = tabs->get_tab_control(1);
    EXPECT_EQ(tabs->get_tab_count(), 2);
    EXPECT_TRUE(drive->is_visible());
    EXPECT_FALSE(garage->is_visible());
    EXPECT_EQ(drive->get_rect(), Rect2(0, 31, 300, 169));
    // Garage's 120x80 does not count while it is hidden. The height is the bar's 31 plus Drive's
    // 40.
    EXPECT_EQ(tabs->get_combined_minimum_size(), Vector2(74, 71)) << "the widest title, then the tab";

    SignalLog log;
    for (const char *signal : {"tab_selected", "tab_changed"}) {
        tabs->connect(signal, callable_mp(&log, &SignalLog::on_tab).bind(String(signal)));
    }
    tabs->set_current_tab(1);
    // Choosing the current tab again repeats tab_selected but sends no second tab_changed.
    tabs->set_current_tab(1);
    runtime.iterate();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"tab_selected 1", "tab_changed 1", "tab_selected 1"}));
    EXPECT_FALSE(drive->is_visible());
    EXPECT_EQ(garage->get_rect(), Rect2(0, 31, 300, 169));
    // Garage now counts: its 120 is wider than the 74 before, and 31 + 80 = 111.
    EXPECT_EQ(tabs->get_combined_minimum_size(), Vector2(120, 111));

    tabs->set_current_tab(2);
    EXPECT_EQ(error_texts(runtime).size(), 1u);
    runtime.clear_log();

    // A scene sets the current tab before its tabs are there; it holds once the container is in the tree.
    TabContainer *loaded = memnew(TabContainer);
    // With no tabs yet the index is out of range, but it is remembered and logs no error, unlike
    // the call with 2 above.
    loaded->set_current_tab(1);
    child(loaded, "First", Vector2());
    child(loaded, "Second", Vector2());
    layer->add_child(loaded);
    EXPECT_EQ(loaded->get_current_tab(), 1);
    EXPECT_TRUE(loaded->get_tab_control(1)->is_visible());
    EXPECT_FALSE(loaded->get_tab_control(0)->is_visible());
}

// The split is the first child's length along the axis. Of 400 pixels, 388 remain beside the
// 12-pixel gap, and the second child needs 100 of them, so the split stays between 50 and 288.
TEST_F(GuiContainersTest, ASplitSitsAtItsOffsetWithinTheChildrensMinimums) {
    struct Case {
        const char *what;
        bool vertical;
        int first_flags;
        int second_flags;
        // Counted from 0 when neither child expands, from the end when the first does (388 - 150 =
        // 238), and from the middle when both do (194 + 20 = 214).
        int split_offset;
        int split;
    };
    using C = Control;
    // 400 across (or down), 12 apart; the first needs 50, the second 100.
    const Case cases[] = {
        {"no expansion: at the offset", false, C::SIZE_FILL, C::SIZE_FILL, 80, 80},
        {"never below the first's minimum", false, C::SIZE_FILL, C::SIZE_FILL, 10, 50},
        {"never over the second's minimum", false, C::SIZE_FILL, C::SIZE_FILL, 350, 288},
        {"the first expands: from the end", false, C::SIZE_EXPAND_FILL, C::SIZE_FILL, -150, 238},
        {"both expand: from the middle", false, C::SIZE_EXPAND_FILL, C::SIZE_EXPAND_FILL, 20, 214},
        {"one above the other", true, C::SIZE_FILL, C::SIZE_FILL, 80, 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SplitContainer *split = nullptr;
        if (c.vertical) {
            split = make_child<VSplitContainer>(layer, "Split");
        } else {
            split = make_child<HSplitContainer>(layer, "Split");
        }
        split->set_size(Vector2(400, 400));
        // Set before there are children, so their minimums can limit it no earlier than the
        // layout.
        split->set_split_offset(c.split_offset);
        Control *first = child(split, "First", Vector2(50, 50), c.first_flags, c.first_flags);
        Control *second = child(split, "Second", Vector2(100, 100), c.second_flags, c.second_flags);
        runtime.iterate();
        // Vector2 has x at index 0 and y at 1, so 1 - axis is the direction across the split.
        const int axis = c.vertical ? 1 : 0;
        EXPECT_EQ(first->get_size()[axis], c.split);
        EXPECT_EQ(second->get_position()[axis], c.split + 12);
        EXPECT_EQ(second->get_size()[axis], 400 - c.split - 12);
        EXPECT_EQ(first->get_size()[1 - axis], 400);
        memdelete(split);
    }
}

} // namespace
