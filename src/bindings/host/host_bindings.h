#pragma once

#include "lua/namespace_table.h"

namespace bindings {

void BindHost(lua::Namespace& host);

void BindDataStores(lua::Namespace& host);
void BindEvents(lua::Namespace& host);
void BindAssets(lua::Namespace& host);
void BindSceneHelpers(lua::Namespace& host);
void BindScriptHost(lua::Namespace& host);
void BindFileHelpers(lua::Namespace& host);
void BindLocalisation(lua::Namespace& host);
void BindPopups(lua::Namespace& host);
void BindFoundationExtras(lua::Namespace& host);
void BindWidgets(lua::Namespace& host);
/// The pager, carousel, tutorial mask, screen fitting, image effects and template settings.
void BindViewWidgets(lua::Namespace& host);
void BindLogInfo(lua::Namespace& host);
void BindRecords(lua::Namespace& host);
void BindHttp(lua::Namespace& host);
/// The message senders; after BindHttp and once the message catalogue is linked.
void BindHttpMessages(lua::Namespace& host);
void BindSockets(lua::Namespace& host);
void BindSceneManager(lua::Namespace& host);
void BindPlatform(lua::Namespace& host);
void BindAvatars(lua::Namespace& host);
void BindSocialLogin(lua::Namespace& host);
void BindStore(lua::Namespace& host);
void BindAds(lua::Namespace& host);
void BindAnalytics(lua::Namespace& host);
void BindOutsideServices(lua::Namespace& host);
/// The audio controller, its players and the clip names.
void BindAudio(lua::Namespace& host);
/// The skeleton manager, its records and the slot follower; after the engine's skeletons.
void BindSpines(lua::Namespace& host);
/// Bezier sampling for scripts that lay out paths.
void BindPathTools(lua::Namespace& host);
/// LuaToMonoHelper, the engine operations of HotfixedManager and the IsNull extension.
void BindScriptHelpers(lua::Namespace& host, lua::Namespace& engine);
/// Timeline, TimeLineControl and the custom clips; after the engine's timelines.
void BindTimelineControl(lua::Namespace& host);
/// The camera shake and the free camera.
void BindCameraTools(lua::Namespace& host);

}  // namespace bindings
