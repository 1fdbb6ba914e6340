#include "jobhandler/engine_links.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "framework/property.h"
#include "framework/property_vocabulary.h"
#include "framework/thread_factory.h"

namespace {

namespace ep = vocabulary::engine_properties;

// A property as the hub would give it: present while `published` holds it,
// with a count of the looks.
struct Engine {
    std::mutex lock;
    std::shared_ptr<UIntProperty> published;
    std::atomic<int> looks{0};

    EngineLinks::Find Finder() {
        return [this]() -> std::weak_ptr<Property> {
            ++looks;
            std::lock_guard<std::mutex> hold(lock);
            return published;
        };
    }
    void Publish(std::uint32_t width) {
        std::lock_guard<std::mutex> hold(lock);
        published = MakeUIntProperty(ep::PageWidthInDots, width);
    }
    void Drop() {
        std::lock_guard<std::mutex> hold(lock);
        published.reset();
    }
};

std::uint32_t Width(const EngineLinks& links, std::size_t link) {
    const auto property = links.Current<UIntProperty>(link).lock();
    return property ? property->GetValue() : 0;
}

TEST(EngineLinksTest, ALostLinkIsFoundAgainAndAFoundOneIsNotAskedFor) {
    const auto threads = std::make_shared<ThreadFactory>(253);
    Engine engine;
    engine.Publish(64);
    EngineLinks links(threads, nullptr);
    const std::size_t width = links.Keep("Page Width in Dots", engine.Finder());
    EXPECT_EQ(Width(links, width), 64u);

    struct Step {
        const char* name;
        std::function<void()> change;
        std::uint32_t before;  // read before a look (0: nothing linked)
        std::uint32_t after;   // read after one look
    };
    const Step steps[] = {
        {"engine unchanged", [] {}, 64, 64},
        {"engine gone", [&] { engine.Drop(); }, 0, 0},
        {"engine back with another width", [&] { engine.Publish(96); }, 0, 96},
        {"engine restarted", [&] { engine.Publish(128); }, 0, 128},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // A look may have run on the thread already after a restart.
        if (step.before != 0) { EXPECT_EQ(Width(links, width), step.before); }
        links.RelinkLost();
        EXPECT_EQ(Width(links, width), step.after);
    }

    // With the link held, looks do not ask again.
    const int looks = engine.looks;
    links.RelinkLost();
    links.RelinkLost();
    EXPECT_EQ(engine.looks, looks);
}

TEST(EngineLinksTest, LinksAreKeptApartAndAnUnknownNumberReadsAsNothing) {
    const auto threads = std::make_shared<ThreadFactory>(253);
    Engine first, second;
    first.Publish(1);
    EngineLinks links(threads, nullptr);
    const std::size_t a = links.Keep("first", first.Finder());
    const std::size_t b = links.Keep("second", second.Finder());
    EXPECT_NE(a, b);
    EXPECT_EQ(Width(links, a), 1u);
    EXPECT_EQ(Width(links, b), 0u);
    second.Publish(2);
    links.RelinkLost();
    EXPECT_EQ(Width(links, a), 1u);
    EXPECT_EQ(Width(links, b), 2u);
    EXPECT_TRUE(links.Current(b + 1).expired());
    // The wrong kind reads as nothing, not as a mistaken cast.
    EXPECT_TRUE(links.Current<BoolProperty>(a).expired());
}

}  // namespace
