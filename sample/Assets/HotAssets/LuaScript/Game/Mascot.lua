-- The lobby's mascot: a small skeleton that idles, waves now and then, and carries its name on a
-- badge. The name is a label bound to the badge slot, so it bobs along with the body.

local Mascot = {}

local SpineName = "Packages/slotsbase/Spines/Mascot"
local WaveSeconds = 4

-- Plays the mascot on the canvas, lower left, and returns its object.
function Mascot.Start(canvasTransform)
    local spines = Host.SpineManager
    -- The loading flow registers the skeletons of the bundles it loads; this covers a start
    -- that reaches the lobby without it.
    spines.TryLoadSpine(SpineName)
    local spine = spines.PlaySpine(SpineName, "idle", Engine.Vector3(0, 0, 0), canvasTransform)
    spine.transform.anchoredPosition = Engine.Vector2(-330, -520)
    spines.AddAniamtion(spine, "wave", false, WaveSeconds)
    spines.AddAniamtion(spine, "idle", true, 0)

    local name = Engine.SceneObject("MascotName")
    name.transform:SetParent(canvasTransform, false)
    local label = name:AddComponent(Engine.Text)
    label.rectTransform.sizeDelta = Engine.Vector2(90, 40)
    label.text = "Reel"
    label.fontSize = 28
    label.alignment = Engine.Text.Anchor.MiddleCenter
    label.raycastTarget = false
    spines.BindToSpineSlot(name, spine, "badge", true)
    return spine
end

return Mascot
