// ShippedStdThrow.cpp - the C++ library's throw helpers for the shipped
// programs only (linked by suite_deliverable in the 32-bit build).
//
// The library's own helpers construct std::logic_error and its relatives,
// which carry their message in a reference-counted string: that brings a
// second complete string implementation and its exception classes into
// every program (about 50 KB of the launcher). Nothing here catches those
// types by name - every handler takes std::exception (or bad_alloc) and
// writes what() - so the shipped programs throw one small type with the
// same message instead; memory and cast failures keep their own types.
#include <cstdarg>
#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryError final : public std::exception {
public:
    explicit LibraryError(const char* message) noexcept : message_(message ? message : "C++ library error") {}
    const char* what() const noexcept override { return message_; }

private:
    const char* message_;
};

}  // namespace

namespace std {

void __throw_bad_exception() { throw std::bad_exception(); }
void __throw_bad_alloc() { throw std::bad_alloc(); }
void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
void __throw_bad_cast() { throw std::bad_cast(); }
void __throw_bad_typeid() { throw std::bad_typeid(); }
void __throw_logic_error(const char* s) { throw LibraryError(s); }
void __throw_domain_error(const char* s) { throw LibraryError(s); }
void __throw_invalid_argument(const char* s) { throw LibraryError(s); }
void __throw_length_error(const char* s) { throw LibraryError(s); }
void __throw_out_of_range(const char* s) { throw LibraryError(s); }
// The format's arguments are left out: the text names the failed call.
void __throw_out_of_range_fmt(const char* s, ...) { throw LibraryError(s); }
void __throw_runtime_error(const char* s) { throw LibraryError(s); }
void __throw_range_error(const char* s) { throw LibraryError(s); }
void __throw_overflow_error(const char* s) { throw LibraryError(s); }
void __throw_underflow_error(const char* s) { throw LibraryError(s); }

}  // namespace std
