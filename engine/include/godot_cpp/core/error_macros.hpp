/*
 * Guards a function against bad arguments and states: a macro tests a condition, reports the
 * failure through one of the _err_ functions, then leaves the caller by return, continue, break or
 * a crash. The work is done in macros because only code expanded in the caller can leave that
 * caller, and because function name, file and line must be those of the failing spot. The guards
 * end in an else with an empty expression, so the user's semicolon completes the statement.
 * Control goes on to the next statement when the test passes. The ONCE variants also keep a flag
 * for each place where they are used.
 */
#pragma once

#include <godot_cpp/core/defs.hpp>

#include <cstdint>

namespace godot {

// A forward declaration is enough here, since the overloads below take String by const reference
// only. It keeps this low-level header free of the String header.
class String;

// Every layer-side error and warning ends up here; the runtime log records it and echoes it.
void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error,
                      bool p_editor_notify = false, bool p_is_warning = false);
// Takes an error text built at run time. ERR_PRINT and WARN_PRINT land here when their argument is
// a String, and in the overload above when it is a plain literal.
void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error,
                      bool p_editor_notify = false, bool p_is_warning = false);
// A literal as fifth argument picks this overload and not the first one, because array to pointer
// is an exact match while pointer to bool is a conversion. The custom message therefore can't end
// up as p_editor_notify.
void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error,
                      const char *p_message, bool p_editor_notify = false, bool p_is_warning = false);
// Same split as above, with the failed condition as a literal in p_error and a String for the
// caller's own explanation. The _MSG guards accept either kind of message through this pair.
void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error,
                      const String &p_message, bool p_editor_notify = false, bool p_is_warning = false);
// Receives each index and size twice: as values, widened to int64_t, and as the source text of the
// expressions. The report can thus name both the variable and the number it held. The defaults let
// guards without a message stop after p_size_str.
void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size,
                            const char *p_index_str, const char *p_size_str, const char *p_message = "",
                            bool p_editor_notify = false, bool p_fatal = false);
// Chosen when the _MSG index guards are given a String. Here p_message has no default, so a call
// that leaves the message out resolves to the overload above without ambiguity.
void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size,
                            const char *p_index_str, const char *p_size_str, const String &p_message,
                            bool p_editor_notify = false, bool p_fatal = false);
// The noreturn promise lets the CRASH macros stand in a function of any return type without a
// return value after them. An implementation must not return, as the compiler may drop the code
// that follows a call.
[[noreturn]] void _err_crash(const char *p_function, const char *p_file, int p_line, const char *p_message);

} // namespace godot

// Turns the argument into a string literal exactly as it is spelled, without expanding it first
// when used directly. Inside the guards the argument has already been expanded once, so a macro
// passed as a condition shows up in the report as its expansion.
#define _GD_STR(m_x) #m_x
// The extra level makes the preprocessor expand m_x before it is turned into text. With a macro N
// defined as 4, _GD_MKSTR(N) gives "4", while _GD_STR(N) gives "N".
#define _GD_MKSTR(m_x) _GD_STR(m_x)
// Resolved where a guard is expanded, so it names the function that contains the guard. It is
// passed as an argument of its own and not pasted into the message, because GCC and Clang treat it
// as a variable and not as a string literal.
#define FUNCTION_STR __FUNCTION__

// Valid indices run from 0 to m_size - 1: with size 5, index 4 passes while 5 and -1 are reported.
// A size of 0 rejects every index. m_index is evaluated more than once, so don't pass an
// expression with side effects such as i++. The closing else also absorbs the guard's own if, so a
// later else in the caller still pairs with the caller's if.
#define ERR_FAIL_INDEX(m_index, m_size)                                                                                \
    if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                            \
        ::godot::_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _GD_STR(m_index),           \
                                        _GD_STR(m_size));                                                              \
        return;                                                                                                        \
    } else                                                                                                             \
        ((void)0)

// For functions that return a value. m_retval is evaluated only on failure, and unlike in the
// condition guards its text isn't part of the report.
#define ERR_FAIL_INDEX_V(m_index, m_size, m_retval)                                                                    \
    if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                            \
        ::godot::_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _GD_STR(m_index),           \
                                        _GD_STR(m_size));                                                              \
        return m_retval;                                                                                               \
    } else                                                                                                             \
        ((void)0)

// m_msg sits inside the failing branch, so a message that is costly to build costs nothing while
// the index is valid.
#define ERR_FAIL_INDEX_MSG(m_index, m_size, m_msg)                                                                     \
    if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                            \
        ::godot::_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _GD_STR(m_index),           \
                                        _GD_STR(m_size), m_msg);                                                       \
        return;                                                                                                        \
    } else                                                                                                             \
        ((void)0)

// The argument order is index, size, return value, message. A comma outside parentheses splits a
// macro argument, so a return value like a template type with two parameters needs parentheses
// around it.
#define ERR_FAIL_INDEX_V_MSG(m_index, m_size, m_retval, m_msg)                                                         \
    if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                            \
        ::godot::_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _GD_STR(m_index),           \
                                        _GD_STR(m_size), m_msg);                                                       \
        return m_retval;                                                                                               \
    } else                                                                                                             \
        ((void)0)

// For places where going on with a bad index is not an option, such as an operator that must
// return a reference. The empty message is spelled out only to reach the last two flags, which
// mark the report as fatal. The report has to come first, because _err_crash doesn't return and
// its fixed text lacks the index and size.
#define CRASH_BAD_INDEX(m_index, m_size)                                                                               \
    if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                            \
        ::godot::_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _GD_STR(m_index),           \
                                        _GD_STR(m_size), "", false, true);                                             \
        ::godot::_err_crash(FUNCTION_STR, __FILE__, __LINE__, "Index out of bounds.");                                 \
    } else                                                                                                             \
        ((void)0)

// Returns from a void function when the pointer is null. The message is joined from adjacent
// literals at compile time, so ERR_FAIL_NULL(node) reports: Parameter "node" is null.
#define ERR_FAIL_NULL(m_param)                                                                                         \
    if (unlikely(m_param == nullptr)) {                                                                                \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _GD_STR(m_param) "\" is null.");    \
        return;                                                                                                        \
    } else                                                                                                             \
        ((void)0)

// As ERR_FAIL_NULL, but hands m_retval to the caller. The return value is not mentioned in the
// report.
#define ERR_FAIL_NULL_V(m_param, m_retval)                                                                             \
    if (unlikely(m_param == nullptr)) {                                                                                \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _GD_STR(m_param) "\" is null.");    \
        return m_retval;                                                                                               \
    } else                                                                                                             \
        ((void)0)

// The condition describes the failure and not the requirement: ERR_FAIL_COND(count < 0) returns
// when count is negative. This is the reverse of DEV_ASSERT, which takes what must hold.
#define ERR_FAIL_COND(m_cond)                                                                                          \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _GD_STR(m_cond) "\" is true.");     \
        return;                                                                                                        \
    } else                                                                                                             \
        ((void)0)

// Adds the caller's message to the condition text instead of replacing it, so the report still
// shows which test failed.
#define ERR_FAIL_COND_MSG(m_cond, m_msg)                                                                               \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _GD_STR(m_cond) "\" is true.",      \
                                  m_msg);                                                                              \
        return;                                                                                                        \
    } else                                                                                                             \
        ((void)0)

// Puts the source text of m_retval in the report, not its value: ERR_FAIL_COND_V(n > 8, fallback)
// ends in "Returning: fallback". The expression itself is evaluated by the return statement, after
// the report is made.
#define ERR_FAIL_COND_V(m_cond, m_retval)                                                                              \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__,                                                    \
                                  "Condition \"" _GD_STR(m_cond) "\" is true. Returning: " _GD_STR(m_retval));         \
        return m_retval;                                                                                               \
    } else                                                                                                             \
        ((void)0)

// Both the condition and the return expression are in the first text, and m_msg goes along as the
// separate message argument. It may be a literal or a String.
#define ERR_FAIL_COND_V_MSG(m_cond, m_retval, m_msg)                                                                   \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__,                                                    \
                                  "Condition \"" _GD_STR(m_cond) "\" is true. Returning: " _GD_STR(m_retval), m_msg);  \
        return m_retval;                                                                                               \
    } else                                                                                                             \
        ((void)0)

// Skips the current iteration of the loop around it. An if/else is needed here: in the common
// do/while(0) wrapper, continue would act on the wrapper and the rest of the loop body would still
// run. In a for loop the step expression is still executed.
#define ERR_CONTINUE(m_cond)                                                                                           \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__,                                                    \
                                  "Condition \"" _GD_STR(m_cond) "\" is true. Continuing.");                           \
        continue;                                                                                                      \
    } else                                                                                                             \
        ((void)0)

// Reports once for each iteration that fails, since no flag is kept. The message is built anew
// each time and can therefore include the loop variable.
#define ERR_CONTINUE_MSG(m_cond, m_msg)                                                                                \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__,                                                    \
                                  "Condition \"" _GD_STR(m_cond) "\" is true. Continuing.", m_msg);                    \
        continue;                                                                                                      \
    } else                                                                                                             \
        ((void)0)

// Leaves the innermost loop or switch. Inside a switch within a loop it ends only the switch, so
// the loop goes on.
#define ERR_BREAK(m_cond)                                                                                              \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__,                                                    \
                                  "Condition \"" _GD_STR(m_cond) "\" is true. Breaking.");                             \
        break;                                                                                                         \
    } else                                                                                                             \
        ((void)0)

// m_msg is evaluated before the break, so it can still use variables declared in the loop body.
#define ERR_BREAK_MSG(m_cond, m_msg)                                                                                   \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__,                                                    \
                                  "Condition \"" _GD_STR(m_cond) "\" is true. Breaking.", m_msg);                      \
        break;                                                                                                         \
    } else                                                                                                             \
        ((void)0)

// Meant for branches that are already known to be failures. The constant condition keeps the same
// if/else shape as the other guards, so this one also needs a semicolon and fits before an else.
#define ERR_FAIL()                                                                                                     \
    if (true) {                                                                                                        \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed.");                        \
        return;                                                                                                        \
    } else                                                                                                             \
        ((void)0)

// Shows the text of m_retval in the report and evaluates it only once, in the return.
#define ERR_FAIL_V(m_retval)                                                                                           \
    if (true) {                                                                                                        \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__,                                                    \
                                  "Method/function failed. Returning: " _GD_STR(m_retval));                            \
        return m_retval;                                                                                               \
    } else                                                                                                             \
        ((void)0)

// Takes the return value first and the message second, the same relative order as
// ERR_FAIL_COND_V_MSG.
#define ERR_FAIL_V_MSG(m_retval, m_msg)                                                                                \
    if (true) {                                                                                                        \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__,                                                    \
                                  "Method/function failed. Returning: " _GD_STR(m_retval), m_msg);                     \
        return m_retval;                                                                                               \
    } else                                                                                                             \
        ((void)0)

// Unconditional exit from a void function. The fixed text fills p_error and the caller's text goes
// to p_message.
#define ERR_FAIL_MSG(m_msg)                                                                                            \
    if (true) {                                                                                                        \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed.", m_msg);                 \
        return;                                                                                                        \
    } else                                                                                                             \
        ((void)0)

// Only reports and lets the caller carry on. It expands to a plain call, so it can be used as an
// expression, and the argument type selects the literal or the String overload.
#define ERR_PRINT(m_msg) ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg)
// The flags must both be given, since p_is_warning comes last: false leaves the editor
// notification off, true turns the report into a warning.
#define WARN_PRINT(m_msg) ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg, false, true)

// Needs no return after the call because _err_crash never comes back. It accepts the failing
// condition, as ERR_FAIL_COND does, and stays active in builds without DEV_ENABLED.
#define CRASH_COND(m_cond)                                                                                             \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_crash(FUNCTION_STR, __FILE__, __LINE__, "FATAL: Condition \"" _GD_STR(m_cond) "\" is true.");    \
    } else                                                                                                             \
        ((void)0)

#ifndef unlikely
// Tells the compiler to lay out the failing branch as the rare one. The double negation reduces
// pointers and other types to 0 or 1, the value that __builtin_expect compares with. Defining it
// after the guards that use it is fine, because macros are looked up when a guard is expanded.
#define unlikely(m_x) __builtin_expect(!!(m_x), 0)
// Shares the test on unlikely: if that name is already defined, this definition is skipped too and
// likely has to come from the same place.
#define likely(m_x) __builtin_expect(!!(m_x), 1)
#endif

// Keeps the parameter's name in the report and adds m_msg as explanation, for instance why the
// pointer was expected to be set.
#define ERR_FAIL_NULL_MSG(m_param, m_msg)                                                                              \
    if (unlikely(m_param == nullptr)) {                                                                                \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _GD_STR(m_param) "\" is null.",     \
                                  m_msg);                                                                              \
        return;                                                                                                        \
    } else                                                                                                             \
        ((void)0)

// Argument order is pointer, return value, message. Both m_retval and m_msg are evaluated only
// when the pointer is null.
#define ERR_FAIL_NULL_V_MSG(m_param, m_retval, m_msg)                                                                  \
    if (unlikely(m_param == nullptr)) {                                                                                \
        ::godot::_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _GD_STR(m_param) "\" is null.",     \
                                  m_msg);                                                                              \
        return m_retval;                                                                                               \
    } else                                                                                                             \
        ((void)0)

// The static flag belongs to the place of use, so two uses in one function each report once. All
// calls and all objects that pass through the same spot share that flag, and m_msg is evaluated
// only for the first of them. Suited to code that runs every frame, where ERR_PRINT would flood
// the log.
#define ERR_PRINT_ONCE(m_msg)                                                                                          \
    if (true) {                                                                                                        \
        static bool reported = false;                                                                                  \
        if (!reported) {                                                                                               \
            ERR_PRINT(m_msg);                                                                                          \
            reported = true;                                                                                           \
        }                                                                                                              \
    } else                                                                                                             \
        ((void)0)

// Has its own flag in its own block, so it can stand next to ERR_PRINT_ONCE in one scope without a
// name clash. Neither of them leaves the caller.
#define WARN_PRINT_ONCE(m_msg)                                                                                         \
    if (true) {                                                                                                        \
        static bool reported = false;                                                                                  \
        if (!reported) {                                                                                               \
            WARN_PRINT(m_msg);                                                                                         \
            reported = true;                                                                                           \
        }                                                                                                              \
    } else                                                                                                             \
        ((void)0)

// Checked only in development builds, as in the engine.
#ifdef DEV_ENABLED
#define DEV_ASSERT(m_cond)                                                                                             \
    if (unlikely(!(m_cond))) {                                                                                         \
        ::godot::_err_crash(FUNCTION_STR, __FILE__, __LINE__,                                                          \
                            "FATAL: DEV_ASSERT failed \"" _GD_STR(m_cond) "\" is false.");                             \
    } else                                                                                                             \
        ((void)0)
#else
// Without DEV_ENABLED the condition vanishes and is never evaluated. Don't put needed work into
// it: a call such as DEV_ASSERT(init()) would no longer run init.
#define DEV_ASSERT(m_cond)
#endif

// Takes a const char * only, as _err_crash has no String overload.
#define CRASH_NOW_MSG(m_msg) ::godot::_err_crash(FUNCTION_STR, __FILE__, __LINE__, m_msg)

// The report shows m_msg in place of the condition text, so the message itself should say what
// went wrong. Like CRASH_COND, it fires when the condition is true.
#define CRASH_COND_MSG(m_cond, m_msg)                                                                                  \
    if (unlikely(m_cond)) {                                                                                            \
        ::godot::_err_crash(FUNCTION_STR, __FILE__, __LINE__, m_msg);                                                  \
    } else                                                                                                             \
        ((void)0)
