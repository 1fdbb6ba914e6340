#pragma once
// The label model's print data as the job handler stores it: run through
// the job handler's own QPX converter and read back by an independent
// reader of its job folders. Needs a device root with a "Store" folder.
#include <gtest/gtest.h>

#include "framework/logger.h"
#include "framework/memory_pipe.h"
#include "framework/property.h"
#include "framework/subscription_registry.h"
#include "framework/thread_factory.h"
#include "jobhandler/peek_stream.h"
#include "platform/gdi/device_context.h"
#include "printer_test_support/converted_job.h"
#include "printer_test_support/job_folder_reader.h"
#include "renderbase/mono_raster.h"

namespace renderbase::readback {

namespace fs = std::filesystem;

// The job folder of the print data, on a head of `headWidth` dots.
inline fs::path ReadBackJob(const std::string& qpx, std::uint32_t headWidth) {
    namespace ep = vocabulary::engine_properties;
    namespace jp = vocabulary::properties;
    auto connection = std::make_shared<MemoryPipeStream>();
    connection->Write(qpx.data(), static_cast<std::int32_t>(qpx.size()));
    connection->Close();
    auto threads = std::make_shared<ThreadFactory>(253);
    auto log = std::make_shared<Logger>(std::make_shared<SubscriptionRegistry>(), threads, 253,
                                        L"/Store/JobHandlerLogFileName.txt");
    // The engine's properties are weak links: they live while the job runs.
    auto continuous = MakeBoolProperty(ep::SubstrateIsContinuous, false);
    auto cutMarks = MakeBoolProperty(ep::DrawCutMarks, false);
    auto invalid = MakeBoolProperty(ep::SubstrateIsInvalid, false);
    auto partNumber = MakeStringProperty(ep::SubstratePartNumber, "Y-1");
    auto pageWidth = MakeUIntProperty(ep::PageWidthInDots, headWidth);
    const QPXConverterLinks links{log,
                                  threads,
                                  MakeStringProperty(jp::PathToJobs, "/JobStore"),
                                  continuous,
                                  cutMarks,
                                  invalid,
                                  partNumber,
                                  pageWidth,
                                  MakeUIntProperty(jp::SubstrateCutPosition, 0)};
    return jobtest::RunConverter(std::make_shared<PeekStream>(connection), links);
}

inline nlohmann::json JobPage(const fs::path& folder, int number) {
    auto doc = jobtest::ReadFrameFile(folder / std::to_string(number));
    EXPECT_TRUE(doc.has_value()) << "page " << number;
    return doc.value_or(nlohmann::json::object());
}

// The page's dots as a raster of the head's width.
inline MonoRaster PrintedPage(const nlohmann::json& page) {
    const auto& layers = page.at("Pages").at("Layers");
    EXPECT_EQ(layers.size(), 1u);
    const jobtest::Layer layer = jobtest::DecodeLayer(layers.at(0)).value_or(jobtest::Layer{});
    MonoRaster raster(static_cast<int>(layer.width), static_cast<int>(layer.Rows()));
    for (std::size_t r = 0; r < layer.Rows(); ++r) {
        const auto row = layer.Row(r);
        for (std::uint32_t x = 0; x < layer.width; ++x)
            raster.SetDot(static_cast<int>(x), static_cast<int>(r), row[x / 8] & (0x80 >> (x % 8)));
    }
    return raster;
}

// The left `width` dots of a raster.
inline MonoRaster LeftPart(const MonoRaster& raster, int width) {
    MonoRaster part(width, raster.Height());
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < width; ++x) part.SetDot(x, y, raster.Dot(x, y));
    return part;
}

// The raster as a black-on-white picture with a white margin around it,
// for readers of pictures.
inline bool WriteRasterPng(const MonoRaster& raster, const fs::path& file, int margin = 20) {
    auto dc = platform::gdi::DeviceContext::CreateImage(raster.Width() + 2 * margin, raster.Height() + 2 * margin);
    const auto& bitmap = dc->CurrentBitmap();
    std::uint8_t* bits = bitmap->Bits();
    for (int y = 0; y < raster.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + std::size_t(y + margin) * bitmap->Stride());
        for (int x = 0; x < raster.Width(); ++x)
            if (raster.Dot(x, y)) row[x + margin] = 0;
    }
    bitmap->BitsChanged();
    return bitmap->WritePng(file);
}

}  // namespace renderbase::readback
