#pragma once
// Errors raised by design carry their message and the stack where they were raised.

#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

// The current call stack as text, one frame a line, innermost first; `skip` drops the innermost
// frames (this function's own frame is never included).
std::string CaptureStackTrace(int skip = 0);

// The demangled name of an exception's dynamic type ("std::out_of_range", "engine::Exception").
std::string ExceptionTypeName(const std::exception& error);

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message);

    const std::string& message() const { return message_; }
    const std::string& stackTrace() const { return stackTrace_; }

private:
    std::string message_;
    std::string stackTrace_;
};

// Thrown where a caller passes a value outside what an operation accepts.
class ArgumentException : public Exception {
public:
    using Exception::Exception;
};

class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

} // namespace engine
