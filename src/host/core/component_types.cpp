/*
 * Fills the engine's component registry in one flat run of calls, after which scenes, templates
 * and controller files can name these types. Engine modules and the skeleton code bring group
 * functions that cover several types at once; the other types are registered one by one through a
 * template. The function has no branches, so each call goes through the whole list. A type used as
 * a template argument needs its header, which is why the include list is so long.
 */
#include "host/core/component_types.h"

#include "engine/animation/animation_components.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera_components.h"
#include "engine/content/component_registry.h"
#include "engine/effects/light.h"
#include "engine/gestures/touch_gestures.h"
#include "engine/navigation/navigation_components.h"
#include "engine/physics/physics_components.h"
#include "engine/timeline/timeline_components.h"
#include "engine/ui/ui_components.h"
#include "host/assets/asset_manager.h"
#include "host/core/change_direct_scene.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/loader.h"
#include "host/core/local_cmpt.h"
#include "host/core/scene_login_loader.h"
#include "host/core/scene_manager.h"
#include "host/core/ui_lua_event.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/net/chat/socket_manager.h"
#include "host/platform/platform_manager.h"
#include "host/platform/sdk_manager.h"
#include "host/platform/services/adjust_sdk.h"
#include "host/platform/services/apple_login_manager.h"
#include "host/platform/services/thinking_sdk.h"
#include "host/presentation/audio/audio_manager.h"
#include "host/presentation/avatar/head_cache_manager.h"
#include "host/presentation/camera/cine_machine_helper.h"
#include "host/presentation/camera/flythrough.h"
#include "host/presentation/camera/shake_camera.h"
#include "host/presentation/loading/canvas_fit.h"
#include "host/presentation/loading/loading_background.h"
#include "host/presentation/objects/camera_facing.h"
#include "host/presentation/objects/collider_event.h"
#include "host/presentation/objects/nav_mesh_helper.h"
#include "host/presentation/objects/player_animator.h"
#include "host/presentation/paths/bz_line.h"
#include "host/presentation/paths/ui_auto_match.h"
#include "host/presentation/skeleton/skeleton_types.h"
#include "host/presentation/timeline/timeline.h"
#include "host/presentation/ui/carousel.h"
#include "host/presentation/ui/guide_mask_raycast.h"
#include "host/presentation/ui/image_listener.h"
#include "host/presentation/ui/scale_line_image.h"
#include "host/presentation/ui/slider_image.h"
#include "host/presentation/ui/template_settings.h"
#include "host/presentation/ui/ui_animation.h"
#include "host/presentation/ui/ui_button_scale.h"
#include "host/presentation/ui/ui_custom_button.h"
#include "host/presentation/ui/ui_drag.h"
#include "host/presentation/ui/ui_keep_click_button.h"
#include "host/presentation/ui/ui_match_control.h"
#include "host/presentation/ui/ui_page_view.h"
#include "host/presentation/ui/ui_text_scroll.h"
#include "host/presentation/ui/ui_touch_event.h"

namespace host {

// Call it before loading the first scene or template that names one of these types. A new
// component class needs its header above and an entry here; forgetting the entry breaks no build
// and shows only when data asks for the type. No call passes a name string, so the name that data
// uses has to come from the type itself.
void RegisterComponentTypes() {
    // The skeleton types have their own registration function, so a new one belongs there and not
    // in this list.
    RegisterSkeletonTypes();
    engine::RegisterUiComponents();
    engine::RegisterAnimationComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavigationComponents();
    engine::RegisterComponent<UIAutoMatch>();
    engine::RegisterComponent<BzLine>();
    engine::RegisterEffectComponents();
    // An engine class with an entry of its own, like the two audio classes further down; the other
    // engine types come in through the group calls.
    engine::RegisterComponent<engine::TouchGestures>();
    engine::RegisterComponent<Loader>();
    // The web loaders start their routines on this component, so a download needs a live instance
    // of it.
    engine::RegisterComponent<AssetManager>();
    engine::RegisterComponent<VelloMainThreadDispatcher>();
    engine::RegisterComponent<HotfixedManager>();
    engine::RegisterComponent<PlayerAnimator>();
    // A state behaviour is named by controller files and is not a component of a scene object,
    // hence the different call, the only one of its kind here.
    engine::RegisterPlacedBehaviour<AnimatorMachineBehaviour>();
    engine::RegisterComponent<ColliderEvent>();
    engine::RegisterComponent<NavMeshHelper>();
    engine::RegisterComponent<BillBoard>();
    engine::RegisterComponent<SimpleUVAnimation>();
    engine::RegisterComponent<AuttoMatchRoot>();
    engine::RegisterComponent<UILuaEvent>();
    engine::RegisterComponent<LocalCmpt>();
    engine::RegisterComponent<PlatformManager>();
    engine::RegisterComponent<SocketManager>();
    engine::RegisterComponent<SdkManager>();
    engine::RegisterComponent<HeadCacheManager>();
    engine::RegisterComponent<AppleLoginManager>();
    // ChangeDirectScene::SetDestSceneName switches scenes through the instance of this class; with
    // no instance it only stores its destination and release step.
    engine::RegisterComponent<Custom::SceneManager>();
    // This component begins its work in OnEnable, once the intermediate scene has created it. If
    // that scene could not resolve the type, nothing would run the release step or load the
    // destination, and the restart would stop halfway.
    engine::RegisterComponent<Custom::ChangeDirectScene>();
    // Its Fields() ties four references to the strings carStart, carEnd, boartStart and waterObj.
    // The scene file sets them, so those strings have to change together with the scene data.
    engine::RegisterComponent<Custom::SceneRootMonobehaviour>();
    engine::RegisterComponent<UITouchEvent>();
    engine::RegisterComponent<UIDrag>();
    engine::RegisterComponent<ImageListener>();
    engine::RegisterComponent<UIAnimation>();
    engine::RegisterComponent<UICustomButton>();
    engine::RegisterComponent<UIKeepClickButton>();
    engine::RegisterComponent<UIButtonScale>();
    engine::RegisterComponent<GuideMaskRaycast>();
    engine::RegisterComponent<UIPageView>();
    engine::RegisterComponent<UITextScroll>();
    engine::RegisterComponent<SliderImage>();
    engine::RegisterComponent<OVScaleLineImage>();
    engine::RegisterComponent<SortingLayerSelector>();
    engine::RegisterComponent<OVCustromDoTween>();
    engine::RegisterComponent<UIDontDestroyOnLoad>();
    engine::RegisterComponent<UIBaseComponent>();
    engine::RegisterComponent<UIMatchControl>();
    engine::RegisterComponent<Carousel>();
    engine::RegisterComponent<SceneLoginLoader>();
    engine::RegisterComponent<ChangeLodingBgAndTitle>();
    engine::RegisterComponent<SceneLoadingRoot>();
    engine::RegisterComponent<ScenePopupRoot>();
    engine::RegisterComponent<SceneTopLoadingRoot>();
    engine::RegisterComponent<ThinkingSdk>();
    engine::RegisterComponent<AdjustSdk>();
    // No group call for audio appears here, so the engine's source and listener are listed singly,
    // ahead of the host's own audio classes.
    engine::RegisterComponent<engine::AudioSource>();
    engine::RegisterComponent<engine::AudioListener>();
    engine::RegisterComponent<AudioManager>();
    engine::RegisterComponent<MusicPlayer>();
    engine::RegisterComponent<SoundPlayer>();
    engine::RegisterComponent<OVAudioSource>();
    engine::RegisterTimelineComponents();
    engine::RegisterCameraComponents();
    // This is the host's own Timeline class, separate from the engine's timeline group registered
    // just before.
    engine::RegisterComponent<Timeline>();
    engine::RegisterComponent<ShakeCamera>();
    engine::RegisterComponent<CineMachineHelper>();
    engine::RegisterComponent<Flythrough>();
}

}  // namespace host
