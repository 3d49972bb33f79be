#include "devserver/DevLogSink.h"

namespace dova {

void DevLogSink::Add(LogUpload upload) {
    std::lock_guard lock(mutex_);
    uploads_.push_back(std::move(upload));
}

std::vector<LogUpload> DevLogSink::Uploads() const {
    std::lock_guard lock(mutex_);
    return uploads_;
}

void DevLogSink::Clear() {
    std::lock_guard lock(mutex_);
    uploads_.clear();
}

}  // namespace dova
