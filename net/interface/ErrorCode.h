#pragma once

namespace TqGame::Net
{

/// Why a client gave up.
enum class ErrorCode
{
    None, ///< It ran out of verify attempts without any other failure.
    ReconnectionAttemptsLimitReached,
    TokenError,       ///< Writing the verify frame or reading its answer failed.
    SerializeError,   ///< A frame could not be built or written.
    DeserializeError, ///< A frame from the server could not be read, validated or decoded.
    SendError,
    ReceiveError,
    ResendError,
    VerifyError ///< The server withdrew its verification.
};

} // namespace TqGame::Net
