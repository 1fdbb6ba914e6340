/*
 * Turns a trace call into one finished line and delivers it. The variadic operations pass their
 * arguments through VformatLine to Vformat and LineOf, and Emit hands the result to the installed
 * sink or, without one, to the debug output. The sink is the only shared state, and sinkLock
 * guards each read and change of it. A switched-off line is an empty string, which Emit drops.
 */
#include "trace.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/debug_output.h"

namespace stagehand {
namespace {

std::mutex sinkLock;
// Call this only with sinkLock held. The function-local static is built on first use, so tracing
// works even while other globals are still being constructed.
TraceSink& Sink() {
    static TraceSink sink;
    return sink;
}

void Emit(const std::string& line) {
    if (line.empty()) return;
    TraceSink sink;
    {
        std::lock_guard<std::mutex> hold(sinkLock);
        // The copy lets the sink run outside the lock; a sink that traces or calls SetTraceSink
        // would otherwise block on sinkLock.
        sink = Sink();
    }
    if (sink)
        sink(line);
    else
        platform::DebugOutput(line);
}

std::string Vformat(const char* format, va_list arguments) {
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the second pass can
    // still read the original.
    va_copy(copy, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) return {};
    // One extra byte for the ending zero that vsnprintf writes; the returned string leaves it out.
    std::vector<char> text(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    return std::string(text.data(), static_cast<std::size_t>(size));
}

std::string LineOf(const char* function, int line, const std::string& text) {
    return TraceFunctionName(function) + ":" + std::to_string(line) + " - \"" + text + "\"\r\n";
}

std::string VformatLine(bool enabled, const char* function, int line, const char* format, va_list arguments) {
    if (!enabled) return {};
    return LineOf(function, line, Vformat(format, arguments));
}

}  // namespace

std::string TraceFunctionName(std::string_view pretty) {
    // Up to the parameter list; past the return type (the last space before
    // it); without the library's own name spaces.
    std::string_view name = pretty.substr(0, pretty.find('('));
    // For "bool stagehand::UpgradeTools::ShowPacifier" this drops "bool ", and the loop below then
    // leaves "UpgradeTools::ShowPacifier".
    if (const auto space = name.rfind(' '); space != std::string_view::npos) name.remove_prefix(space + 1);
    while (!name.empty() && (name.front() == '*' || name.front() == '&')) name.remove_prefix(1);
    // Goes round again after each removal, so the prefixes are taken off in whichever order they
    // are nested.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view prefix : {"stagehand::", "{anonymous}::"}) {
            if (name.starts_with(prefix)) {
                name.remove_prefix(prefix.size());
                stripped = true;
            }
        }
    }
    return std::string(name);
}

std::string FormatTraceLine(bool enabled, const char* function, int line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = VformatLine(enabled, function, line, format, arguments);
    va_end(arguments);
    return text;
}

#define STAGEHAND_TRACE_OPERATION(Operation, Switch)                                  \
    void Operation(const char* function, int line, const char* format, ...) {         \
        if constexpr (!Switch) return;                                                 \
        va_list arguments;                                                             \
        va_start(arguments, format);                                                   \
        std::string text = VformatLine(Switch, function, line, format, arguments);     \
        va_end(arguments);                                                             \
        Emit(text);                                                                    \
    }

STAGEHAND_TRACE_OPERATION(TraceError, TraceErrors)
STAGEHAND_TRACE_OPERATION(TraceThread, TraceThreads)
STAGEHAND_TRACE_OPERATION(TraceInformation, TraceInfo)
STAGEHAND_TRACE_OPERATION(TraceConstructor, TraceConstructors)
STAGEHAND_TRACE_OPERATION(TraceDestructor, TraceDestructors)

#undef STAGEHAND_TRACE_OPERATION

void TraceAssert(const char* function, int line, const char* expression) {
    Emit(TraceFunctionName(function) + ":" + std::to_string(line) + " - KORVEL_ASSERT(" + expression + ")\r\n");
}

void SetTraceSink(TraceSink sink) {
    std::lock_guard<std::mutex> hold(sinkLock);
    // An empty sink brings back the debug output. A line whose sink was already copied in Emit can
    // still reach the old sink after this returns.
    Sink() = std::move(sink);
}

}  // namespace stagehand
