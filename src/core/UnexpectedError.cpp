#include "core/UnexpectedError.h"

#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

UnexpectedError describeCurrentException(int savedErrno)
{
    UnexpectedError error;
    error.source = "Tamboro";
    error.lastDllError = savedErrno;
    try {
        throw;
    } catch (const TamboroError& e) {
        error.source = e.source();
        error.number = e.number();
        error.description = e.what();
    } catch (const std::bad_alloc&) {
        error.number = KOutOfMemory;
        error.description = "Out of memory";
    } catch (const std::out_of_range& e) {
        error.number = KSubscriptOutOfRange;
        error.description = std::string("Subscript out of range: ") + e.what();
    } catch (const std::invalid_argument& e) {
        error.number = KTypeMismatch;
        error.description = std::string("Type mismatch: ") + e.what();
    } catch (const std::filesystem::filesystem_error& e) {
        error.number = e.code().value() == ENOENT ? KFileNotFound : KInvalidProcedureCall;
        error.description = e.what();
    } catch (const std::exception& e) {
        error.number = KInvalidProcedureCall;
        error.description = e.what();
    } catch (...) {
        error.number = KInternalError;
        error.description = "Internal error";
    }
    return error;
}
