-- A strip of offer banners that pages by itself and by drags, under a top bar that keeps to the
-- top edge of any screen. The UI is designed at 1080 x 1920; UIMatchControl fits it on start.

local Carousel = {}

local Design = Engine.Vector2(1080, 1920)
local Offers = {
    { "Daily bonus", Engine.Color(0.85, 0.35, 0.25, 1) },
    { "Coin pack", Engine.Color(0.25, 0.6, 0.35, 1) },
    { "Lucky wheel", Engine.Color(0.3, 0.4, 0.85, 1) },
    { "VIP club", Engine.Color(0.7, 0.5, 0.15, 1) },
}
local GroupNames = { "Top", "Bottom", "CenterLeft", "CenterRight", "TopLeft", "TopRight", "BottomLeft", "BottomRight" }

local function Node(name, parent, position, size)
    local node = Engine.SceneObject(name)
    node.transform:SetParent(parent.transform, false)
    local rect = Engine.RectTransform.Of(node)
    rect.anchoredPosition = position or Engine.Vector2(0, 0)
    rect.sizeDelta = size or Engine.Vector2(0, 0)
    return node, rect
end

local function Caption(parent, text, size)
    local label = Node(parent.name .. "Caption", parent, Engine.Vector2(0, 0), size):AddComponent(Engine.Text)
    label.text = text
    label.fontSize = 56
    label.alignment = Engine.Text.Anchor.MiddleCenter
    label.raycastTarget = false
    return label
end

-- Builds the fitted UI and starts the strip; safe to call once per scene.
function Carousel.Show()
    local holder = Engine.SceneObject("BannerUI")
    local camera = Node("UICamera", holder)
    local canvasNode = Node("UICanvas", camera)
    local canvas = canvasNode:AddComponent(Engine.Canvas)
    canvas.sortingOrder = 1
    canvasNode:AddComponent(Engine.GraphicRaycaster)
    local root = Node("UIRoot", canvasNode, Engine.Vector2(0, 0), Design)

    local view = Node("BannerView", root, Engine.Vector2(0, 0), Design)
    local safeArea = Node("SafeArea", view, Engine.Vector2(0, 0), Design)
    local groups = {}
    for _, name in ipairs(GroupNames) do groups[name] = Node(name, safeArea) end

    local bar = Node("TopBar", groups.Top, Engine.Vector2(0, Design.y / 2 - 60), Engine.Vector2(Design.x, 120))
    bar:AddComponent(Engine.Image).color = Engine.Color(0.1, 0.1, 0.15, 0.85)
    local index = Caption(bar, "Offer 1 of " .. #Offers, Engine.Vector2(Design.x, 120))

    local strip = Node("BannerStrip", view, Engine.Vector2(0, 640), Engine.Vector2(900, 300))
    strip:AddComponent(Engine.Image).color = Engine.Color(0, 0, 0, 0.3)  -- catches the drags
    strip:AddComponent(Engine.RectMask)
    local banners = strip:AddComponent(Host.Carousel)
    banners.CellSize = Engine.Vector2(900, 300)
    banners.AutoLoop = true
    banners.LoopSpace = 3
    for i, offer in ipairs(Offers) do
        local cell, rect = Node("Banner" .. i, holder, Engine.Vector2(0, 0), banners.CellSize)
        cell:AddComponent(Engine.Image).color = offer[2]
        Caption(cell, offer[1], banners.CellSize)
        banners:AddChild(rect)
    end
    banners.OnIndexChange = function(current)
        index.text = string.format("Offer %d of %d", current + 1, #Offers)
        print("banner " .. (current + 1) .. ": " .. Offers[current + 1][1])
    end

    holder:AddComponent(Host.UIMatchControl)
    return banners
end

return Carousel
