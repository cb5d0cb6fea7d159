/*
 * Carries out HTTP requests with libcurl on one worker thread and gives each finished one back
 * through the main thread. Send wraps the request in a Transfer and queues it under a mutex; the
 * worker calls Begin, lets curl feed the body to OnData while it polls, then calls End and posts
 * Deliver, which completes the task that Send awaits. The first Send starts the worker, and the
 * frame loop's shutdown destroys it. Cancelling only sets an atomic flag and wakes the worker,
 * which does the ending itself.
 */
#include "engine/http/Http.h"

#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/MainThread.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/Text.h"
#include "engine/http/MultiHandle.h"
#include "engine/io/File.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <thread>

namespace Engine::Http
{
namespace
{

// Holds only for a body kept in memory, and only when the request gives no MaxBytes.
constexpr std::uint64_t k_MaxBodyInMemory = 64 << 20;
constexpr long k_BufferSize = 128 << 10;
constexpr long k_MaxRedirects = 8;
constexpr int k_PollMilliseconds = 1000;

// Rounds up, since curl reads 0 as no limit: 0.0004 seconds becomes 1, not 0. The cap of a day
// gives 86,400,000, which fits a 32-bit long.
long Milliseconds(float seconds)
{
    constexpr float k_OneDay = 86'400;
    return seconds > 0 ? std::lround(std::ceil(std::min(seconds, k_OneDay) * 1000)) : 0;
}

/// One request on its way. The worker has it to itself from Begin to End.
class Transfer
{
public:
    explicit Transfer(Request request) : m_Request(std::move(request)) {}

    [[nodiscard]] CURL* Begin()
    {
        m_Easy.reset(curl_easy_init());
        if (m_Request.DigestBody)
            m_Hasher.emplace(*m_Request.DigestBody);

        Set(CURLOPT_URL, m_Request.Url.c_str());
        // Keeps curl from following its other schemes, such as file URLs.
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, k_MaxRedirects);
        // Signals belong to the whole process, so curl must not use them for time-outs on this
        // thread.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        Set(CURLOPT_BUFFERSIZE, k_BufferSize);
        Set(CURLOPT_ERRORBUFFER, m_CurlError.data());
        Set(CURLOPT_WRITEFUNCTION, &Transfer::OnData);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_TIMEOUT_MS, Milliseconds(m_Request.Timeout));
        // With 0 these options are left alone, as a connect time-out of 0 means curl's default
        // rather than no limit. The low-speed time is in whole seconds and is rounded up: 1500 ms
        // gives 2499 / 1000 = 2.
        if (const long idle = Milliseconds(m_Request.IdleTimeout))
        {
            Set(CURLOPT_CONNECTTIMEOUT_MS, idle);
            Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
            Set(CURLOPT_LOW_SPEED_TIME, (idle + 999) / 1000);
        }
        if (m_Request.Body)
        {
            // Given explicitly, because curl would otherwise measure the body up to its first zero
            // byte. Curl does not copy the body either, so m_Request must stay unchanged until the
            // handle is gone.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_Request.Body->size()));
            Set(CURLOPT_POSTFIELDS, m_Request.Body->data());
        }
        // Appending returns the head of the list, so ownership is let go and taken back around
        // each call.
        for (const auto& [name, value] : m_Request.Headers)
            m_Headers.reset(curl_slist_append(m_Headers.release(), (name + ": " + value).c_str()));
        Set(CURLOPT_HTTPHEADER, m_Headers.get());
        return m_Easy.get();
    }

    // The order matters: the status is read while the easy handle lives, and the file is closed
    // before it may be deleted.
    void End(CURLcode code)
    {
        m_Response.Status = Status();
        if (code == CURLE_OK && IsGoodStatus())
            Keep({}); // an empty body is a file too
        // Comes after Keep, whose failure to create an empty file shows only as text in
        // m_Response.Error.
        Judge(code);

        if (m_Hasher)
            m_Response.BodyDigest = m_Hasher->Finish();
        m_File.reset();
        m_Easy.reset();
        // Applies even if this transfer never opened the file, so one that stood there before goes
        // too.
        if (std::error_code ignored; !m_Response.Succeeded() && !m_Request.SaveTo.empty())
            std::filesystem::remove(m_Request.SaveTo, ignored);
    }

    // The worker posts this to the main thread instead of completing the task itself.
    void Deliver() { Done.SetResult(std::move(m_Response)); }

    TaskSource<Response> Done;
    // Set by Send's scope exit and read by the worker, hence atomic.
    std::atomic<bool> Aborted = false;

private:
    template <typename T>
    void Set(CURLoption option, T value)
    {
        curl_easy_setopt(m_Easy.get(), option, value);
    }

    // 0 until a status line has arrived, which IsGoodStatus counts as bad.
    [[nodiscard]] std::int32_t Status() const
    {
        long status = 0;
        curl_easy_getinfo(m_Easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<std::int32_t>(status);
    }

    [[nodiscard]] bool IsGoodStatus() const { return Status() / 100 == 2; }

    // Returning fewer bytes than were given makes curl stop with CURLE_WRITE_ERROR. No exception
    // may pass through curl's C code, so Keep turns them into false.
    static std::size_t OnData(char* data, std::size_t, std::size_t count, void* self)
    {
        return static_cast<Transfer*>(self)->Keep(AsBytes({data, count})) ? count : 0;
    }

    /// False, with the reason in the response, when the bytes cannot be kept.
    bool Keep(std::span<const std::byte> bytes)
    {
        try
        {
            const bool toFile = !m_Request.SaveTo.empty();
            if (toFile && !IsGoodStatus())
                return false; // an error page is not the file

            const std::uint64_t limit = m_Request.MaxBytes.value_or(toFile ? UINT64_MAX : k_MaxBodyInMemory);
            // Counted before anything is stored. With a limit of 10, parts of 6 and 4 bytes pass,
            // and one more byte makes 11 and throws.
            m_Length += bytes.size();
            if (m_Length > limit)
                throw InvalidDataException(Format("The answer is longer than {0} bytes.", limit));

            if (toFile)
                Output().Write(bytes);
            else
                m_Response.Body += AsText(bytes);
            if (m_Hasher)
                m_Hasher->Add(bytes);
            // Comes last, so the progress never runs ahead of the bytes that were handed on.
            if (m_Request.Received)
                *m_Request.Received = static_cast<std::int64_t>(m_Length);
            return true;
        }
        catch (const std::exception& error)
        {
            m_Response.Error = error.what();
            return false;
        }
    }

    // Opened by the first bytes of a good answer, so a request that fails earlier makes no file or
    // folders.
    File& Output()
    {
        if (!m_File)
        {
            std::error_code ignored; // shows when the file is opened
            std::filesystem::create_directories(m_Request.SaveTo.parent_path(), ignored);
            m_File.emplace(File::Create(m_Request.SaveTo));
        }
        return *m_File;
    }

    void Judge(CURLcode code)
    {
        // A write error counts as an answer, because OnData causes it by refusing data. A 404
        // meant for a file thus becomes a ProtocolError, and a 200 that grew too long a
        // DataProcessingError.
        const bool answered = code == CURLE_OK || code == CURLE_WRITE_ERROR;
        if (!answered)
        {
            m_Response.Outcome = Result::ConnectionError;
            m_Response.Error = m_CurlError[0] != '\0' ? m_CurlError.data() : curl_easy_strerror(code);
        }
        else if (!IsGoodStatus())
        {
            m_Response.Outcome = Result::ProtocolError;
            m_Response.Error = Format("HTTP status {0}", m_Response.Status);
        }
        else
        {
            m_Response.Outcome = m_Response.Error.empty() ? Result::Success : Result::DataProcessingError;
        }
    }

    Request m_Request;
    Response m_Response;
    std::uint64_t m_Length = 0;
    std::optional<File> m_File;
    std::optional<Hasher> m_Hasher;
    std::array<char, CURL_ERROR_SIZE> m_CurlError{};
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> m_Headers{nullptr, curl_slist_free_all};
    // Declared last and so destroyed first, while the headers, error buffer and body it points to
    // still exist.
    std::unique_ptr<CURL, void (*)(CURL*)> m_Easy{nullptr, curl_easy_cleanup};
};

/// The thread that drives every transfer, from the first request until the runtime ends.
class Worker
{
public:
    ~Worker()
    {
        // The flag is set before the wake-up, so the worker sees it as soon as its poll returns.
        m_Stopping = true;
        Wake();
        m_Thread.join();
    }

    void Add(std::shared_ptr<Transfer> transfer)
    {
        {
            const std::scoped_lock lock(m_Mutex);
            m_Incoming.push_back(std::move(transfer));
        }
        Wake();
    }

    // A wake-up sent while the worker is not polling is not lost: it makes the next poll return at
    // once.
    void Wake() { curl_multi_wakeup(m_Multi.Native()); }

private:
    void Run()
    {
        while (!m_Stopping)
        {
            BeginIncoming();
            int count = 0;
            curl_multi_perform(m_Multi.Native(), &count);
            // The message is no longer valid once End removes its handle, so both values are
            // copied out as arguments.
            while (const CURLMsg* message = curl_multi_info_read(m_Multi.Native(), &count))
                End(message->easy_handle, message->data.result);
            curl_multi_poll(m_Multi.Native(), nullptr, 0, k_PollMilliseconds, nullptr);
        }
        EndAborted();
    }

    void BeginIncoming()
    {
        // The list is swapped out under the lock, so that Add never waits for the transfers to be
        // begun or ended.
        std::unique_lock lock(m_Mutex);
        auto incoming = std::exchange(m_Incoming, {});
        lock.unlock();

        EndAborted(); // first, since a new transfer may save to the file of one that was aborted just before it
        for (std::shared_ptr<Transfer>& transfer : incoming)
        {
            CURL* easy = transfer->Begin();
            m_Running.emplace(easy, std::move(transfer));
            // A request cancelled before its start, or refused by curl, still goes through End and
            // is answered with a ConnectionError.
            if (m_Running[easy]->Aborted || curl_multi_add_handle(m_Multi.Native(), easy) != CURLM_OK)
                End(easy, CURLE_FAILED_INIT);
        }
    }

    void EndAborted()
    {
        for (auto next = m_Running.begin(); next != m_Running.end();)
        {
            // Steps on before End takes the entry out of the map, which would invalidate an
            // iterator to it.
            const auto& [easy, transfer] = *next++;
            if (m_Stopping || transfer->Aborted)
                End(easy, CURLE_ABORTED_BY_CALLBACK);
        }
    }

    void End(CURL* easy, CURLcode code)
    {
        std::shared_ptr<Transfer> transfer = std::move(m_Running.extract(easy).mapped());
        // Must come before the transfer's End, which frees the easy handle. The posted pointer
        // then keeps the transfer alive until Deliver has run.
        curl_multi_remove_handle(m_Multi.Native(), easy);
        transfer->End(code);
        MainThread::Post({std::move(transfer), &Transfer::Deliver});
    }

    MultiHandle m_Multi;
    std::mutex m_Mutex;
    std::vector<std::shared_ptr<Transfer>> m_Incoming;
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> m_Running;
    std::atomic<bool> m_Stopping = false;
    // Declared last, since the thread starts here and Run uses the members above at once.
    std::thread m_Thread{&Worker::Run, this};
};

std::optional<Worker> s_Worker;

} // namespace

Task<Response> Send(Request request)
{
    if (!s_Worker)
    {
        s_Worker.emplace();
        FrameLoop::OnShutdown().Add([] { s_Worker.reset(); });
    }

    const auto transfer = std::make_shared<Transfer>(std::move(request));
    // Runs both when the task ends and when the coroutine is destroyed while waiting. Only in the
    // second case is there something to wake the worker for, and at shutdown the worker may
    // already be gone.
    const ScopeExit abort([&] {
        transfer->Aborted = true;
        if (s_Worker && !transfer->Done.IsDone())
            s_Worker->Wake();
    });
    s_Worker->Add(transfer);
    co_return co_await transfer->Done.GetTask();
}

Task<Response> Get(std::string url, float timeout)
{
    return Send({.Url = std::move(url), .Timeout = timeout});
}

Task<Response> PostForm(std::string url, const Fields& form, float timeout)
{
    // The form is encoded before the task exists, so the reference need not outlive this call.
    return Send({.Url = std::move(url), .Body = EncodeForm(form), .Timeout = timeout});
}

std::string Escape(std::string_view text)
{
    // Curl takes a length of 0 as a request to measure the text, which a string_view need not
    // terminate.
    if (text.empty())
        return {};
    const std::unique_ptr<char, void (*)(void*)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return &Deref(escaped, "escaped text");
}

std::string EncodeForm(const Fields& form)
{
    std::string body;
    // The fields (a, "1 2") and (b, "&") give a=1%202&b=%26.
    for (const auto& [name, value] : form)
        body += (body.empty() ? "" : "&") + Escape(name) + "=" + Escape(value);
    return body;
}

} // namespace Engine::Http
