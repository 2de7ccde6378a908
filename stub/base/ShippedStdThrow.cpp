// ShippedStdThrow.cpp - the C++ library's throw helpers for the shipped
// programs only (linked by suite_deliverable in the 32-bit build).
//
// The library's own helpers construct std::logic_error and its relatives,
// which carry their message in a reference-counted string: that brings a
// second complete string implementation and its exception classes into
// every program (about 50 KB of the launcher). The shipped programs throw
// one small type with the same message instead; memory and cast failures
// keep their own types.
//
// Why replacing them is sound:
// - These are the library's out-of-line throw points: its inline code (the
//   containers, std::string, std::stoi ...) calls them by these names, as
//   declared in <bits/functexcept.h>. That header is included, so each
//   definition here must match the library's declaration to compile.
// - The library defines all fifteen, and nothing else, in one archive
//   member (functexcept.o of libstdc++.a, GCC 12). A static link takes an
//   archive member only for a symbol still undefined, so with these in the
//   program that member is never taken: every caller, inside the library
//   too, reaches these. Should a later library put a further symbol there
//   that a program needs, the link fails on the duplicate definitions
//   rather than mixing the two.
// - Each one throws, so none returns, as the library's noreturn
//   declarations require.
// - Only the thrown type differs, which matters to a handler that names
//   it: no code of the shipped programs catches std::logic_error or its
//   relatives by type; every handler takes std::exception (or bad_alloc)
//   and writes what(), which keeps the library's message.
#include <bits/functexcept.h>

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
