#include "bindings/handle_property.h"
#include "bindings/host/host_bindings.h"
#include "host/foundation/script_handles.h"
#include "host/presentation/timeline/time_line_control.h"
#include "host/presentation/timeline/timeline.h"
#include "host/presentation/timeline/timeline_clips.h"

namespace bindings {
namespace {

using namespace host;
using engine::ClipAsset;

// Scripts leave out the index as they like.
engine::SceneObject* TargetOfFirst() {
    return TimeLineControl::GetTargetGameObjet();
}
engine::TimelinePlayer* PlayableOf(Timeline& timeline) {
    return timeline.Player();
}

}  // namespace

void BindTimelineControl(lua::Namespace& host) {
    host::RegisterEngineClass<Timeline>();

    host.Class<Timeline, engine::Component>("Timeline")
        .Field<&Timeline::asset>("asset")
        .Property<&PlayableOf>("playable")
        .Method<&Timeline::AddEndAction>("AddEndAction")
        .Method<&Timeline::AddPlayAction>("AddPlayAction")
        .Method<&Timeline::AddPausedAction>("AddPausedAction")
        .Method<&Timeline::RemoveEndAction>("RemoveEndAction")
        .Method<&Timeline::RemovePlayAction>("RemovePlayAction")
        .Method<&Timeline::RemovePausedAction>("RemovePausedAction")
        .Method<&Timeline::Play>("Play")
        .Method<&Timeline::Stop>("Stop")
        .Method<&Timeline::Pause>("Pause")
        .Method<&Timeline::Resume>("Resume")
        .Method<&Timeline::playTimeLine>("playTimeLine")
        .Method<&Timeline::ClearEvent>("ClearEvent");
    host.Class<TimeLineControl>("TimeLineControl")
        .Static<&TimeLineControl::SetSpcialIndex>("SetSpcialIndex")
        .Static<&TimeLineControl::GetSpcialIndex>("GetSpcialIndex")
        .Static<&TimeLineControl::SetAnimObjCallback>("SetAnimObjCallback")
        .Static<&TimeLineControl::GetAnimObjCallback>("GetAnimObjCallback")
        .Static<&TimeLineControl::SetTagetGameObject>("SetTagetGameObject")
        .Static<&TargetOfFirst, &TimeLineControl::GetTargetGameObjet>("GetTargetGameObjet")
        .Static<&TimeLineControl::SetTimeLinePuseCallback>("SetTimeLinePuseCallback")
        .Static<&TimeLineControl::GetTimeLinePuseCallback>("GetTimeLinePuseCallback")
        .Static<&TimeLineControl::RegisterTimeLineCallback>("RegisterTimeLineCallback")
        .StaticProperty<&TimeLineControl::GetTimelineSpriteRenderCallback>("GetTimelineSpriteRenderCallback")
        .Static<&TimeLineControl::DoCameraShake>("DoCameraShake")
        .Static<&TimeLineControl::Clear>("Clear");

    // The custom clips: settings that a timeline's author sets, then placed on a track.
    host.Class<TimeLineAnimationAsset, ClipAsset>("TimeLineAnimationAsset")
        .Constructor<>()
        .Property<&HandleGet<&TimeLineAnimationAsset::animationObj>,
                  &HandleSet<&TimeLineAnimationAsset::animationObj>>("animationObj");
    host.Class<TimelineGetGameObject, ClipAsset>("TimelineGetGameObject")
        .Constructor<>()
        .Property<&HandleGet<&TimelineGetGameObject::renderObj>,
                  &HandleSet<&TimelineGetGameObject::renderObj>>("renderObj")
        .Field<&TimelineGetGameObject::index>("index");
    host.Class<TimeLineGetRendSprite, ClipAsset>("TimeLineGetRendSprite")
        .Constructor<>()
        .Property<&HandleGet<&TimeLineGetRendSprite::spriteRender>,
                  &HandleSet<&TimeLineGetRendSprite::spriteRender>>("spriteRender")
        .Field<&TimeLineGetRendSprite::index>("index");
    host.Class<TimeLineScaleTimeAsset, ClipAsset>("TimeLineScaleTimeAsset")
        .Constructor<>()
        .Field<&TimeLineScaleTimeAsset::isOpen>("isOpen")
        .Field<&TimeLineScaleTimeAsset::scaleValue>("scaleValue");
    host.Class<TimeLineShakeCamera, ClipAsset>("TimeLineShakeCamera").Constructor<>();
    auto custom = host.Namespace("CustromTimeLine");
    custom.Class<TimeLineLoadAsset, ClipAsset>("TimeLineLoadAsset")
        .Constructor<>()
        .Property<&HandleGet<&TimeLineLoadAsset::parent>, &HandleSet<&TimeLineLoadAsset::parent>>("parent")
        .Field<&TimeLineLoadAsset::targetPos>("targetPos")
        .Field<&TimeLineLoadAsset::targetRotation>("targetRotation")
        .Field<&TimeLineLoadAsset::scale>("scale")
        .Field<&TimeLineLoadAsset::index>("index");
    custom.Class<TimeLinePuseAsset, ClipAsset>("TimeLinePuseAsset")
        .Constructor<>()
        .Field<&TimeLinePuseAsset::index>("index");
}

}  // namespace bindings
