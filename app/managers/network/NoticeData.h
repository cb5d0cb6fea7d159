#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Field;
}

namespace TqGame::AOT::Net
{

struct NoticeInfo
{
    std::int32_t language = 0;
    std::string noticeTitle;
    std::string noticeContext;
};

struct NoticeInfoCollection
{
    std::vector<NoticeInfo> noticeList;
};

/// One notice of the notice service. A member that the answer lacks keeps its default.
struct NoticeData
{
    [[nodiscard]] static NoticeData Parse(const Engine::Field& json);

    std::int32_t noticeType = 0;
    std::optional<NoticeInfoCollection> noticeInfo;
    std::string noticeConfig;
};

} // namespace TqGame::AOT::Net
