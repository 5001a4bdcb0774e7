#pragma once

#include <stdexcept>
#include <string>

namespace base {

/// Root of the failures that the system raises on purpose. Anything that crosses into a script
/// becomes a script error carrying `what()`.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Outside bytes or text that do not have the expected shape.
class FormatError : public Error {
public:
    using Error::Error;
};

/// An argument outside what the operation accepts.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// A value of another type than the one asked for.
class TypeError : public Error {
public:
    using Error::Error;
};

/// Use of an object that has been destroyed.
class DestroyedError : public Error {
public:
    using Error::Error;
};

/// A file or folder that could not be read or written.
class IoError : public Error {
public:
    using Error::Error;
};

/// An operation that this platform does not offer.
class NotImplementedError : public Error {
public:
    using Error::Error;
};

}  // namespace base
