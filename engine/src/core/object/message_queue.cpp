/*
 * Holds calls until a flush runs them from the front of one process-wide queue. Each entry owns
 * copies of its callable and arguments, so the caller's values need not outlive the push.
 */
#include "core/object/message_queue.h"

namespace engine {

MessageQueue &MessageQueue::get_singleton() {
    static MessageQueue queue;
    return queue;
}

void MessageQueue::push_callable(const godot::Callable &p_callable, const godot::Variant **p_arguments,
                                 int p_argcount) {
    Message message{p_callable, {}};
    message.arguments.reserve(size_t(p_argcount));
    for (int i = 0; i < p_argcount; i++) {
        message.arguments.push_back(*p_arguments[i]);
    }
    messages.push_back(std::move(message));
}

void MessageQueue::flush() {
    while (!messages.empty()) {
        // Taken out of the queue before the call, since the callable may push more messages or
        // flush again. The local also keeps the arguments alive for the pointers below.
        const Message message = std::move(messages.front());
        messages.pop_front();
        // A call whose target was freed meanwhile is dropped without a word.
        if (message.callable.get_object_id() != 0 && message.callable.get_object() == nullptr) {
            continue;
        }
        std::vector<const godot::Variant *> pointers;
        pointers.reserve(message.arguments.size());
        for (const godot::Variant &argument : message.arguments) {
            pointers.push_back(&argument);
        }
        godot::Variant result;
        godot::GDExtensionCallError error;
        message.callable.callp(pointers.data(), int(pointers.size()), result, error);
    }
}

void MessageQueue::clear() {
    messages.clear();
}

} // namespace engine
