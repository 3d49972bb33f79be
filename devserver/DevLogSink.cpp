/*
 * Keeps the newest log uploads in a deque behind one mutex: adding past the cap drops the oldest,
 * and readers get a copy in arrival order.
 */
#include "devserver/DevLogSink.h"

namespace dova {

void DevLogSink::Add(LogUpload upload) {
    std::lock_guard lock(mutex_);
    uploads_.push_back(std::move(upload));
    if (uploads_.size() > kCapacity) uploads_.pop_front();
}

std::vector<LogUpload> DevLogSink::Uploads() const {
    std::lock_guard lock(mutex_);
    return {uploads_.begin(), uploads_.end()};
}

void DevLogSink::Clear() {
    std::lock_guard lock(mutex_);
    uploads_.clear();
}

}  // namespace dova
