#pragma once

#include "engine/io/Digest.h"
#include "engine/tasks/Task.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// HTTP and HTTPS requests. They are carried out on one thread of their own, so neither the frame rate nor the disk
/// slows the other. Certificates are always checked.
namespace Engine::Http
{

enum class Result
{
    Success,
    ConnectionError,    ///< No answer, a broken connection or a time-out.
    ProtocolError,      ///< A status that is not 2xx.
    DataProcessingError ///< The body could not be kept: too long, or the disk refused it.
};

/// Names and values, in the order they are sent.
using Fields = std::vector<std::pair<std::string, std::string>>;

struct Request
{
    std::string Url;
    std::optional<std::string> Body; ///< Makes it a POST; of a URL-encoded form unless a header says otherwise.
    Fields Headers;

    float Timeout = 0;     ///< Real seconds for the whole request; 0 is no limit.
    float IdleTimeout = 0; ///< Real seconds in which nothing arrives; 0 is no limit.

    /// Streams the body to this file instead of memory, making the folders on the way. Unless the request succeeds,
    /// no file is left there: to replace a file, fetch it under another name first.
    std::filesystem::path SaveTo;

    std::optional<std::uint64_t> MaxBytes; ///< By default 64 MB in memory, and no limit in a file.
    std::optional<DigestKind> DigestBody;
    std::shared_ptr<std::atomic<std::int64_t>> Received; ///< Kept up with the bytes of the body so far.
};

struct Response
{
    [[nodiscard]] bool Succeeded() const { return Outcome == Result::Success; }

    Result Outcome = Result::ConnectionError;
    std::int32_t Status = 0; ///< 0 when no answer came.
    std::string Error;       ///< Empty on success.
    std::string Body;        ///< Also that of an error status. Empty when it went to a file.
    Digest BodyDigest;
};

/// A failed request is a response, never an exception. Cancelling the task aborts the transfer. Main thread only.
Task<Response> Send(Request request);

Task<Response> Get(std::string url, float timeout = 0);
Task<Response> PostForm(std::string url, const Fields& form, float timeout = 0);

/// Percent-encodes all but letters, digits and "-._~".
[[nodiscard]] std::string Escape(std::string_view text);
[[nodiscard]] std::string EncodeForm(const Fields& form);

} // namespace Engine::Http
