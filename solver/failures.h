// The failures of the solving core. A failure abandons the running command;
// the application's message loop shows its message in the error box.
//
//   Exception
//   ├── EConvertError        a text that is not a number
//   └── EExternal
//       └── EMathError
//           ├── EInvalidOp   e.g. the square root of a negative number, 0 / 0
//           ├── EZeroDivide  a finite non-zero number divided by zero
//           └── EOverflow    a rounded result beyond the largest finite value
//
// Messages are single-byte Windows-1252 texts.
#pragma once

#include <exception>
#include <string>

namespace solver {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class EExternal : public Exception {
    using Exception::Exception;
};

class EMathError : public EExternal {
    using EExternal::EExternal;
};

// "Opération en virgule flottante incorrecte"
class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

// "Division par zéro en virgule flottante"
class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

// "Débordement en virgule flottante"
class EOverflow : public EMathError {
public:
    EOverflow();
};

}  // namespace solver
