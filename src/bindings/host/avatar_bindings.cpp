#include "bindings/host/host_bindings.h"
#include "engine/render/texture_2d.h"
#include "host/foundation/script_handles.h"
#include "host/presentation/avatar/head_cache_manager.h"

namespace bindings {
namespace {

using host::HeadCacheManager;
using host::HeadType;

HeadCacheManager* Instance() {
    return HeadCacheManager::Instance();
}

}  // namespace

void BindAvatars(lua::Namespace& host) {
    host.Enum<HeadType>("HeadType", {{"Game", HeadType::Game}, {"FaceBook", HeadType::FaceBook}});
    host::RegisterEngineClass<HeadCacheManager>();
    host.Class<HeadCacheManager, engine::Component>("HeadCacheManager")
        .StaticProperty<&Instance>("Instance")
        .Method<&HeadCacheManager::GetFileNameByID>("GetFileNameByID")
        .Method<&HeadCacheManager::PushHeadData>("PushHeadData")
        .Method<&HeadCacheManager::GetHeadTex2D>("GetHeadTex2D")
        .Method<&HeadCacheManager::PushWriteWriteTex2DInfo>("PushWriteWriteTex2DInfo")
        .Method<&HeadCacheManager::RemoveHeadDirectoryByType>("RemoveHeadDirectoryByType")
        .Method<&HeadCacheManager::ClearHeadCacheByType>("ClearHeadCacheByType");
}

}  // namespace bindings
