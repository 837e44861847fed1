// The toolkit's exception family. Every error the toolkit raises derives from vcl::Exception and
// carries a message meant for the user's eyes (the application's exception box shows it).
#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// The root of the toolkit's errors. Message returns a copy of the text the constructor was given,
// read back through what().
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    [[nodiscard]] std::string Message() const { return what(); }
};

class EConvertError : public Exception {
    using Exception::Exception;
};
class EListError : public Exception {
    using Exception::Exception;
};
class EStringListError : public Exception {
    using Exception::Exception;
};
class EComponentError : public Exception {
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
class EClassNotFound : public Exception {
    using Exception::Exception;
};
// EFCreateError, EFOpenError, EFilerError and, through EFilerError, EReadError and EWriteError all
// derive from this class, so one handler for EStreamError also catches every one of them.
class EStreamError : public Exception {
    using Exception::Exception;
};
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};
// EReadError and EWriteError derive from this class, so a handler for EFilerError takes both
// reading and writing failures.
class EFilerError : public EStreamError {
    using EStreamError::EStreamError;
};
class EReadError : public EFilerError {
    using EFilerError::EFilerError;
};
class EWriteError : public EFilerError {
    using EFilerError::EFilerError;
};
class EParserError : public Exception {
    using Exception::Exception;
};
class EResNotFound : public Exception {
    using Exception::Exception;
};
class EOutOfResources : public Exception {
    using Exception::Exception;
};

} // namespace vcl
