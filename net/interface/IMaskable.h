#pragma once

namespace TqGame::Net::Interface
{

/// The loading mask that the scripts give the client. It must tolerate being opened or closed twice in a row.
class IMaskable
{
public:
    virtual ~IMaskable() = default;

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Dispose() = 0;
};

} // namespace TqGame::Net::Interface
