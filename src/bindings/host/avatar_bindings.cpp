#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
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

// A picture that is gone is no picture: the cache then keeps and writes nothing.
void PushHeadData(HeadCacheManager& cache, HeadType type, const std::string& id,
                  Maybe<engine::Texture2D> tex2D, bool writeFlag) {
    cache.PushHeadData(type, id, tex2D, writeFlag);
}
void PushWrite(HeadCacheManager& cache, HeadType type, const std::string& id,
               Maybe<engine::Texture2D> tex2D) {
    cache.PushWriteWriteTex2DInfo(type, id, tex2D);
}

}  // namespace

void BindAvatars(lua::Namespace& host) {
    host.Enum<HeadType>("HeadType", {{"Game", HeadType::Game}, {"FaceBook", HeadType::FaceBook}});
    host::RegisterEngineClass<HeadCacheManager>();
    host.Class<HeadCacheManager, engine::Component>("HeadCacheManager")
        .StaticProperty<&Instance>("Instance")
        .Method<&HeadCacheManager::GetFileNameByID>("GetFileNameByID")
        .Method<&PushHeadData>("PushHeadData")
        .Method<&HeadCacheManager::GetHeadTex2D>("GetHeadTex2D")
        .Method<&PushWrite>("PushWriteWriteTex2DInfo")
        .Method<&HeadCacheManager::RemoveHeadDirectoryByType>("RemoveHeadDirectoryByType")
        .Method<&HeadCacheManager::ClearHeadCacheByType>("ClearHeadCacheByType");
}

}  // namespace bindings
