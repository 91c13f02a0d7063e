/*
 * Owns the haptics backend: a recording one at first, later the one it is given, with nullptr
 * replaced so that `Play` can always call through.
 */
#include "platform/audio/HapticsService.h"

#include "platform/audio/NoDeviceHapticsBackend.h"
#include "platform/audio/RecordingHapticsBackend.h"

namespace cf {

HapticsService::HapticsService() : backend_(std::make_unique<RecordingHapticsBackend>()) {}

void HapticsService::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    backend_ = backend != nullptr ? std::move(backend) : std::make_unique<NoDeviceHapticsBackend>();
}

}  // namespace cf
