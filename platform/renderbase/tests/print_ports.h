#pragma once
// A print port for tests: keeps what is sent, and loses the port after a
// given number of sends (running `onLoss` once then, as a cancel that drops
// the port would).
#include <functional>
#include <string>
#include <string_view>

#include "renderbase/qpx_writer.h"

namespace renderbase {

class RecordingPort : public PrintPort {
public:
    explicit RecordingPort(int sendsBeforeLoss = -1, std::function<void()> onLoss = {})
        : left_(sendsBeforeLoss), onLoss_(std::move(onLoss)) {}
    bool Send(std::string_view bytes) override {
        if (left_ == 0) {
            if (onLoss_) std::exchange(onLoss_, nullptr)();
            return false;
        }
        if (left_ > 0) --left_;
        bytes_ += bytes;
        return true;
    }
    bool Close() override {
        ++closes_;
        return left_ != 0;
    }
    bool EndsTheJob() const { return bytes_.size() >= 2 && bytes_.substr(bytes_.size() - 2) == "\x1b" "D"; }

    std::string bytes_;
    int closes_ = 0;

private:
    int left_;
    std::function<void()> onLoss_;
};

}  // namespace renderbase
