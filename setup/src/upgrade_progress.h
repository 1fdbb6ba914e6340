#pragma once
// The exchange with the upgrade user-interface program Refitview: progress
// codes, texts and values written into the shared block
// "Global\UPGRADE_SHARED_MEMORY" (guarded by the mutex
// "Global\UPGRADE_SHMEM_MUTEX") and announced with "Global\REFITVIEW_EVENT";
// message codes that Refitview writes and announces with
// "Global\UPGRADE_COM_EVENT", read by a monitor thread and handed to the
// registered handlers.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "thread_factory.h"

namespace platform::named {
class NamedEvent;
class NamedMutex;
class SharedMemory;
}  // namespace platform::named

namespace stagehand {

inline constexpr const char* kRefitviewEvent = "Global\\REFITVIEW_EVENT";
inline constexpr const char* kUpgradeComEvent = "Global\\UPGRADE_COM_EVENT";
inline constexpr const char* kUpgradeSharedMemory = "Global\\UPGRADE_SHARED_MEMORY";
inline constexpr const char* kUpgradeMutex = "Global\\UPGRADE_SHMEM_MUTEX";
inline constexpr std::uint32_t kMonitorPriority = 240;

class UpgradeProgress {
public:
    using MessageHandler = std::function<void(std::uint8_t code)>;

    virtual ~UpgradeProgress() = default;
    virtual void AddMessageHandler(MessageHandler handler) = 0;
    // Starts the upgrade user-interface program; true when it runs.
    virtual bool LaunchRefitview() = 0;
    // Queues one progress code and announces it.
    virtual void SendUpgradeProgress(std::uint8_t code) = 0;
    // Texts longer than 49 bytes are cut.
    virtual void SetTextsA(std::string_view t1, std::string_view t2, std::string_view t3) = 0;
    virtual void SetValue1(std::uint32_t value) = 0;
    virtual void SetTextsB(std::string_view t1, std::string_view t2, std::string_view t3) = 0;
    virtual std::wstring GetProgramPath() const = 0;
    // Lists longer than 25 values are cut.
    virtual void SetValueList(std::span<const std::uint32_t> values) = 0;
    virtual void SetValue2(std::uint32_t value) = 0;
};

// Whether a message code of Refitview is one to hand to the handlers.
bool IsKnownMessage(std::uint8_t code);

class WindowsUpgradeProgress final : public UpgradeProgress {
public:
    // Creates the events, the block (bytes 0 to 325 set to zero) and its
    // mutex, and starts the monitor thread, which the factory makes.
    WindowsUpgradeProgress(std::wstring programPath, ThreadFactory& factory);
    // Ends the monitor thread and waits for it before letting go of the
    // block, the mutex and the handlers it uses.
    ~WindowsUpgradeProgress() override;

    void AddMessageHandler(MessageHandler handler) override;
    bool LaunchRefitview() override;
    void SendUpgradeProgress(std::uint8_t code) override;
    void SetTextsA(std::string_view t1, std::string_view t2, std::string_view t3) override;
    void SetValue1(std::uint32_t value) override;
    void SetTextsB(std::string_view t1, std::string_view t2, std::string_view t3) override;
    std::wstring GetProgramPath() const override;
    void SetValueList(std::span<const std::uint32_t> values) override;
    void SetValue2(std::uint32_t value) override;

    static std::uint32_t MessageMonitorThreadBootStrap(void* progress);

private:
    // Holds the block's mutex for one scope; a failed wait is traced and the
    // operation goes on.
    class BlockLock;
    void MessageMonitorThread();
    void WriteTexts(std::size_t offset, std::string_view t1, std::string_view t2, std::string_view t3);
    void WriteNumber(std::size_t offset, std::uint32_t value);
    std::uint32_t LockShmemMutex();

    KorvelMutex handlerMutex_;
    std::vector<MessageHandler> handlers_;
    std::unique_ptr<platform::named::NamedEvent> uiEvent_;
    std::unique_ptr<platform::named::NamedEvent> comEvent_;
    std::byte* shmemUpgradeData_ = nullptr;
    std::unique_ptr<platform::named::SharedMemory> shmemHandle_;
    std::unique_ptr<platform::named::NamedMutex> shmemMutex_;
    std::unique_ptr<platform::named::NamedEvent> exitEvent_;
    std::unique_ptr<::Event> monitorExited_;
    std::unique_ptr<WindowsThread> monitorThread_;
    std::wstring programPath_;
};

}  // namespace stagehand
