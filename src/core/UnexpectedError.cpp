/*
 * Turns the exception being handled into the report's source, number and text. It rethrows the
 * exception and catches it by type, from the most specific type to the most general.
 */
#include "core/UnexpectedError.h"

#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

UnexpectedError describeCurrentException(int savedErrno)
{
    UnexpectedError error;
    // The default source; only a TamboroError replaces it.
    error.source = "Tamboro";
    // errno is taken as saved by the caller, since the rethrow and the string building below may
    // change it.
    error.systemError = savedErrno;
    try {
        // A bare throw rethrows the current exception; called with none being handled, it ends the
        // program through std::terminate.
        throw;
    } catch (const TamboroError& e) {
        error.source = e.source();
        error.number = e.number();
        error.description = e.what();
    } catch (const std::bad_alloc&) {
        error.number = kOutOfMemory;
        error.description = "Out of memory";
    } catch (const std::out_of_range& e) {
        error.number = kSubscriptOutOfRange;
        error.description = std::string("Subscript out of range: ") + e.what();
    } catch (const std::invalid_argument& e) {
        error.number = kTypeMismatch;
        error.description = std::string("Type mismatch: ") + e.what();
    } catch (const std::filesystem::filesystem_error& e) {
        // Only a missing file (ENOENT) gets its own number; any other filesystem failure counts as
        // an invalid procedure call.
        error.number = e.code().value() == ENOENT ? kFileNotFound : kInvalidProcedureCall;
        error.description = e.what();
    } catch (const std::exception& e) {
        // Any other standard exception reaches here, since every more specific catch is listed
        // above it.
        error.number = kInvalidProcedureCall;
        error.description = e.what();
    } catch (...) {
        error.number = kInternalError;
        error.description = "Internal error";
    }
    return error;
}
