#pragma once

#include <godot_cpp/variant/variant.hpp>

#include <deque>
#include <vector>

namespace engine {

// Deferred calls, flushed by the main loop at fixed points of each frame.
class MessageQueue {
public:
    static MessageQueue &get_singleton();

    void push_callable(const godot::Callable &p_callable, const godot::Variant **p_arguments, int p_argcount);
    // Runs queued calls in order, including calls queued while flushing; calls to freed objects are dropped.
    void flush();
    void clear();
    size_t size() const { return messages.size(); }

private:
    struct Message {
        godot::Callable callable;
        std::vector<godot::Variant> arguments;
    };
    std::deque<Message> messages;
};

} // namespace engine
