/*
 * Copies a buffer range into a staging buffer, marks the copy with a fence and queues both until a
 * poll finds the fence signalled. The queue is static and has no lock, so requests, polls and
 * resets belong on one thread.
 */
#include "engine/compute/Readback.h"

#include "engine/core/Log.h"

#include <GLES3/gl32.h>

#include <deque>

namespace Engine
{
namespace
{

struct DeleteFence
{
    void operator()(GLsync fence) const { glDeleteSync(fence); }
};

struct OpenRequest
{
    std::unique_ptr<GpuBuffer> Staging;
    std::size_t ByteCount;
    std::unique_ptr<std::remove_pointer_t<GLsync>, DeleteFence> Fence; ///< Null without a device.
    Readback::Callback Done;
};

std::deque<OpenRequest> s_Requests;

} // namespace

void Readback::Request(const GpuBuffer& buffer, std::size_t byteOffset, std::size_t byteCount, Callback done)
{
    buffer.Require(byteOffset, byteCount);
    // Rounds up to whole words: 5 bytes take (5 + 3) / 4 = 2 words, while ByteCount stays 5 for
    // the read.
    const std::size_t words = (byteCount + sizeof(GLuint) - 1) / sizeof(GLuint);
    OpenRequest request{std::make_unique<GpuBuffer>(words, sizeof(GLuint)), byteCount, nullptr, std::move(done)};
    buffer.CopyTo(*request.Staging, byteCount, byteOffset, 0);
    // The fence comes after the copy, so its signal covers the copy too.
    if (buffer.GlName() != 0)
        request.Fence.reset(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    s_Requests.push_back(std::move(request));
}

void Readback::Poll()
{
    for (std::size_t left = s_Requests.size(); left > 0; --left) // what a callback asks for waits for the next frame
    {
        GLsync fence = s_Requests.front().Fence.get();
        // A timeout of 0 only asks and does not block. The flush bit sends the fence to the
        // device, without which it might never signal.
        const GLenum state = fence ? glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 0) : GL_ALREADY_SIGNALED;
        // Later requests wait behind the oldest one, which keeps the callbacks in order.
        if (state == GL_TIMEOUT_EXPIRED)
            return;

        const OpenRequest request = std::move(s_Requests.front());
        s_Requests.pop_front();
        Readback result;
        // The bytes are emplaced before the read fills them, so a failed read must drop them again
        // for HasError to report it.
        if (state == GL_WAIT_FAILED ||
            !Log::Guard([&] { request.Staging->Read(result.m_Data.emplace(request.ByteCount)); }))
            result.m_Data.reset();
        if (request.Done)
            Log::Guard([&] { request.Done(result); });
    }
}

void Readback::Reset()
{
    s_Requests.clear();
}

} // namespace Engine
