/*
 * Turns the call stack and exception types into readable text. Exception records its stack while
 * it is being constructed, so the trace shows where it was raised rather than where it was caught.
 */
#include "engine/core/exception.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

std::string Demangle(const char* name)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. A name it cannot
    // decode is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

// backtrace_symbols gives "binary(mangled+0x1f) [0x...]"; show the function's readable name.
std::string DescribeFrame(const char* symbol)
{
    std::string line = symbol;
    const size_t open = line.find('(');
    const size_t plus = line.find('+', open);
    // "app(_Z3foov+0x1f)" has open 3 and plus 11, so seven characters are cut out and the result
    // is "  at foo()". "app(+0x1f)" holds no name and is returned whole.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return line;
    }
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    return "  at " + Demangle(mangled.c_str());
}

} // namespace

std::string CaptureStackTrace(int skip)
{
    constexpr int maxFrames = 64;
    void* frames[maxFrames];
    const int count = ::backtrace(frames, maxFrames);
    // The pointers and their strings share one allocated block, so a single free releases
    // everything.
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    std::string text;
    if (!symbols) {
        return text;
    }
    // Frame 0 is this function. Exception passes 1 to drop its constructor as well, so its trace
    // begins at frame 2.
    for (int i = 1 + skip; i < count; ++i) {
        text += DescribeFrame(symbols.get()[i]);
        text += '\n';
    }
    return text;
}

std::string ExceptionTypeName(const std::exception& error)
{
    return Demangle(typeid(error).name());
}

Exception::Exception(const std::string& message)
    : std::runtime_error(message)
    , message_(message)
    , stackTrace_(CaptureStackTrace(1))
{
}

} // namespace engine
