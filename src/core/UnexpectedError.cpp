#include "core/UnexpectedError.h"

#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

UnexpectedError DescribeCurrentException(int savedErrno)
{
    UnexpectedError error;
    error.Source = "Tamboro";
    error.LastDllError = savedErrno;
    try {
        throw;
    } catch (const TamboroError& e) {
        error.Source = e.Source();
        error.Number = e.Number();
        error.Description = e.what();
    } catch (const std::bad_alloc&) {
        error.Number = kOutOfMemory;
        error.Description = "Out of memory";
    } catch (const std::out_of_range& e) {
        error.Number = kSubscriptOutOfRange;
        error.Description = std::string("Subscript out of range: ") + e.what();
    } catch (const std::invalid_argument& e) {
        error.Number = kTypeMismatch;
        error.Description = std::string("Type mismatch: ") + e.what();
    } catch (const std::filesystem::filesystem_error& e) {
        error.Number = e.code().value() == ENOENT ? kFileNotFound : kInvalidProcedureCall;
        error.Description = e.what();
    } catch (const std::exception& e) {
        error.Number = kInvalidProcedureCall;
        error.Description = e.what();
    } catch (...) {
        error.Number = kInternalError;
        error.Description = "Internal error";
    }
    return error;
}
