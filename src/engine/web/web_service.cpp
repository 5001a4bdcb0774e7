#include "engine/web/web_service.h"

#include "engine/web/service_core.h"
#include "engine/web/trust_roots.h"

namespace engine {

WebService::WebService() : core(std::make_shared<detail::ServiceCore>(detail::TransportSettings{})) {}

WebService::~WebService() {
    Shutdown();
}

void WebService::SetExtraCaFile(const std::filesystem::path& path) {
    core->SetExtraRoots(path.empty() ? nullptr : detail::TrustRoots::LoadPemFile(path));
}

void WebService::SetStallSeconds(long seconds) {
    core->SetStallSeconds(seconds);
}

detail::TransportSettings WebService::Transport() const {
    return core->Settings();
}

void WebService::Pump() {
    core->Pump();
}

void WebService::AbortAll() {
    core->AbortAll();
}

void WebService::Shutdown() {
    core->Shutdown();
}

std::size_t WebService::InFlightCount() const {
    return core->InFlightCount();
}

}  // namespace engine
