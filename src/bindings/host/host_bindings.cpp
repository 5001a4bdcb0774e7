#include "bindings/host/host_bindings.h"

namespace bindings {

void BindHost(lua::Namespace& host) {
    BindDataStores(host);
    BindEvents(host);
    BindAssets(host);
    BindSceneHelpers(host);
    BindScriptHost(host);
    BindFileHelpers(host);
    BindLocalisation(host);
    BindPlatform(host);
    BindAvatars(host);
    BindPopups(host);
    BindFoundationExtras(host);
    BindWidgets(host);
    BindViewWidgets(host);
    BindLogInfo(host);
    BindRecords(host);
    BindHttp(host);
    BindHttpMessages(host);
    BindSockets(host);
    BindSceneManager(host);
    BindSocialLogin(host);
    BindStore(host);
    BindAds(host);
    BindAnalytics(host);
    BindOutsideServices(host);
    BindAudio(host);
    BindSpines(host);
    BindPathTools(host);
    BindCameraTools(host);
    BindTimelineControl(host);
}

}  // namespace bindings
