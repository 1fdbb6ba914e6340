#pragma once
// Stagehand's trace lines. It runs inside the cabinet installer without a
// window or a log of its own, so all it has to say goes to the kernel debug
// output, one line each:
//
//   <function>:<line> - "<text>"\r\n
//
// Each line belongs to one of five switches fixed in the build; a failed
// check is always written, as KORVEL_ASSERT(<expression>), and the code
// goes on after it.
#include <functional>
#include <string>
#include <string_view>

namespace stagehand {

// Failures and a few progress lines.
inline constexpr bool TraceErrors = true;
// Start and exit of thread procedures.
inline constexpr bool TraceThreads = true;
// Other informational lines.
inline constexpr bool TraceInfo = false;
// "ctor called" and "ctor finished".
inline constexpr bool TraceConstructors = false;
// "dtor called" and "dtor finished".
inline constexpr bool TraceDestructors = false;

// One operation per switch: the compiler's full name of the calling
// function, the source line, then a printf format and its arguments.
// Nothing is written while the switch is off.
void TraceError(const char* function, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void TraceThread(const char* function, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void TraceInformation(const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void TraceConstructor(const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void TraceDestructor(const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Writes the assertion line of a failed check.
void TraceAssert(const char* function, int line, const char* expression);

// The trace line of a text, or an empty text while `enabled` is false.
std::string FormatTraceLine(bool enabled, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// "Class::Function" from the compiler's full function name
// ("bool stagehand::UpgradeTools::ShowPacifier()").
std::string TraceFunctionName(std::string_view prettyFunction);

// Where the lines go: the kernel debug output, unless a test takes them.
using TraceSink = std::function<void(std::string_view line)>;
void SetTraceSink(TraceSink sink);

}  // namespace stagehand

#define TRACE_ERROR(...) ::stagehand::TraceError(__PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)
#define TRACE_THREAD(...) ::stagehand::TraceThread(__PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)
#define TRACE_INFO(...) ::stagehand::TraceInformation(__PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)
#define TRACE_CTOR(...) ::stagehand::TraceConstructor(__PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)
#define TRACE_DTOR(...) ::stagehand::TraceDestructor(__PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)
#define KORVEL_ASSERT(expression)                                                   \
    do {                                                                           \
        if (!(expression)) ::stagehand::TraceAssert(__PRETTY_FUNCTION__, __LINE__, #expression); \
    } while (0)
