#pragma once
// Runs the QPX converter over a connection to the end of its job, as the
// data handler manager does, and gives the job's folder (and the frame the
// read side gives once the job has ended).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "jobhandler/qpx_converter.h"

namespace jobtest {

inline std::filesystem::path RunConverter(std::shared_ptr<ByteStream> connection, const QPXConverterLinks& links,
                                          nlohmann::json* endFrame = nullptr) {
    auto converter = std::make_shared<QPXConverter>(std::move(connection), links);
    converter->Start();
    std::uint8_t head[20];
    EXPECT_EQ(converter->Read(head, 20), 20);
    const std::uint32_t n = head[16] | (head[17] << 8) | (head[18] << 16) | (std::uint32_t{head[19]} << 24);
    std::string text(n, '\0');
    EXPECT_EQ(converter->Read(text.data(), static_cast<std::int32_t>(n)), static_cast<std::int32_t>(n));
    if (endFrame) *endFrame = nlohmann::json::parse(text);
    EXPECT_TRUE(converter->JobEnded());
    return converter->JobFolder();
}

}  // namespace jobtest
