/*
 * Opens one kernel counter for the object's lifetime and reads its running total, so a caller
 * measures a stretch of code by subtracting two readings. Opening can be refused, so available()
 * is asked before read_count(), and unavailable_reason() then holds the system's message.
 */
#pragma once

// Instructions come from the CPU's counter through perf_event_open where the system allows it.

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace bench {

// User-space instructions retired by this thread, while the counter is open.
class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr attributes;
        std::memset(&attributes, 0, sizeof(attributes));
        attributes.type = PERF_TYPE_HARDWARE;
        attributes.size = sizeof(attributes);
        attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
        attributes.exclude_kernel = 1;
        attributes.exclude_hv = 1;
        // Pid 0 and CPU -1 mean the calling thread on whichever CPU runs it. With
        // attributes.disabled left at 0, counting starts here.
        descriptor = int(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
        if (descriptor < 0) {
            failure = std::strerror(errno);
        }
    }
    ~InstructionCounter() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    // A copy would close the same descriptor twice.
    InstructionCounter(const InstructionCounter &) = delete;
    InstructionCounter &operator=(const InstructionCounter &) = delete;

    bool available() const { return descriptor >= 0; }
    const std::string &unavailable_reason() const { return failure; }
    uint64_t read_count() const {
        uint64_t count = 0;
        if (read(descriptor, &count, sizeof(count)) != ssize_t(sizeof(count))) {
            return 0;
        }
        return count;
    }

private:
    int descriptor = -1;
    std::string failure;
};

} // namespace bench
