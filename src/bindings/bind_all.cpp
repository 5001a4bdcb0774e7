#include "bindings/bind_all.h"

#include "bindings/engine/engine_bindings.h"
#include "bindings/host/host_bindings.h"
#include "lua/big_integer_convert.h"
#include "lua/environment.h"

namespace bindings {

void BindAll(lua::Environment& environment) {
    auto engine = environment.Engine();
    lua::BindVectors(engine);
    lua::BindBigInteger(engine);
    BindApplication(engine);
    BindSceneTree(engine);
    BindRoutines(engine);
    BindTweens(engine);
    BindAnimation(engine);
    BindCurves(engine);
    BindUi(engine);
    BindUiWidgets(engine);
    BindRenderTextures(engine);
    BindFonts(engine);
    BindAudioSources(engine);
    BindSkeletons(engine);
    BindPhysics(engine);
    BindNavigation(engine);
    BindEffects(engine);
    BindTouchGestures(engine);
    BindTimelines(engine);
    BindCameras(engine);
    auto host = environment.Host();
    BindHost(host);
    BindScriptHelpers(host, engine);
}

}  // namespace bindings
