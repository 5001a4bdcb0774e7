-- The game's entry point. The host calls GameMain.Start() once "Initialize" has run.

local Clock = require("Game.Clock")
local Edition = require("Game.Edition")
local Carousel = require("Game.Carousel")
local Lobby = require("Game.Lobby")
local Mascot = require("Game.Mascot")

GameMain = {}

local RunsKey = "sample.runs"
local PausesKey = "sample.pauses"

local function CountRuns()
    local DataUtils = Host.DataUtils
    local runs = DataUtils.GetReadInt(RunsKey, 0) + 1
    DataUtils.SetSaveInt(RunsKey, runs)
    DataUtils.SavePlayerPrefs()
    if runs == 1 then
        print("first run: the run count is now saved")
    else
        print(string.format("run %d: the previous run left %d in the preferences", runs, runs - 1))
    end
    local pauses = DataUtils.GetReadInt(PausesKey, 0)
    if pauses > 0 then print(string.format("pauses saved by the earlier runs: %d", pauses)) end
end

-- A deliberate mistake a few frames in: the host logs it with its trace, and the game goes on.
local function StumbleOnce()
    local missing = nil
    missing.field = 1
end

-- A title, the coins, and the Start and Spin buttons on a screen-sized canvas.
local function ShowTitle()
    Engine.SceneObject("EventSystem"):AddComponent(Engine.EventSystem)
    local canvas = Engine.SceneObject("SampleCanvas")
    canvas:AddComponent(Engine.Canvas)
    canvas:AddComponent(Engine.GraphicRaycaster)
    local function Node(name, kind, position, size)
        local node = Engine.SceneObject(name)
        node.transform:SetParent(canvas.transform, false)
        local part = node:AddComponent(kind)
        part.rectTransform.anchoredPosition = position
        part.rectTransform.sizeDelta = size
        return part
    end
    local title = Node("Title", Engine.Text, Engine.Vector2(0, 300), Engine.Vector2(900, 120))
    title.text = "Reelhost <color=#ffcc00>sample</color>"
    title.fontSize = 56
    title.alignment = Engine.Text.Anchor.MiddleCenter
    local button = Node("Start", Engine.Image, Engine.Vector2(0, -200), Engine.Vector2(420, 140))
    button.color = Engine.Color(0.2, 0.55, 0.95, 1)
    button.gameObject:AddComponent(Engine.Button).onClick:AddListener(function()
        print("start pressed")
        local L = Host.LocalManager
        Host.UIUtils.Instance:ShowPopup1(L.GetText("Ontology", "WelcomeTitle"), L.GetText("Ontology", "WelcomeContent"),
            function() print("popup confirmed: the reels start spinning") end)
    end)
    local edition = Node("Edition", Engine.Text, Engine.Vector2(0, 180), Engine.Vector2(900, 60))
    edition.text = "content: " .. Edition.name
    edition.fontSize = 30
    edition.alignment = Engine.Text.Anchor.MiddleCenter
    local caption = Node("Caption", Engine.Text, Engine.Vector2(0, -200), Engine.Vector2(420, 140))
    caption.text = "Start"
    caption.fontSize = 56
    caption.alignment = Engine.Text.Anchor.MiddleCenter
    caption.raycastTarget = false
    local coins = Node("Coins", Engine.Text, Engine.Vector2(0, 60), Engine.Vector2(900, 80))
    coins.text = "logging in..."
    coins.fontSize = 44
    coins.alignment = Engine.Text.Anchor.MiddleCenter
    local spin = Node("Spin", Engine.Image, Engine.Vector2(0, -420), Engine.Vector2(320, 120))
    spin.color = Engine.Color(0.95, 0.6, 0.1, 1)
    local spinCaption = Node("SpinCaption", Engine.Text, Engine.Vector2(0, -420), Engine.Vector2(320, 120))
    spinCaption.text = "Spin"
    spinCaption.fontSize = 48
    spinCaption.alignment = Engine.Text.Anchor.MiddleCenter
    spinCaption.raycastTarget = false
    return coins, spin.gameObject:AddComponent(Engine.Button)
end

-- The game has a single scene: once it runs, the loading screen has done its work.
local function ClearLoadingScreen()
    for _, name in ipairs({ "Loader", "LoadingBackground" }) do
        local node = Engine.SceneObject.Find(name)
        if node then Engine.Object.Destroy(node) end
    end
end

-- Tests set these preferences to have the game restart itself once it plays: how many times, and
-- how (0 relaunches the process, 1 restarts inside it).
local RestartsKey = "sample.restarts"
local RestartTypeKey = "sample.restartType"

local function RestartIfAsked()
    local DataUtils = Host.DataUtils
    local left = DataUtils.GetReadInt(RestartsKey, 0)
    if left <= 0 then return end
    DataUtils.SetSaveInt(RestartsKey, left - 1)
    Host.VelloNativeManager.RestartType = DataUtils.GetReadInt(RestartTypeKey, 0)
    Host.HotfixedManager.Instance:StartCoroutine(function()
        coroutine.yield(Engine.WaitForSeconds(1))
        print(string.format("restarting (type %d), %d left", Host.VelloNativeManager.RestartType, left - 1))
        Host.VelloNativeManager.RestartApp()
    end)
end

function GameMain.Start()
    print("GameMain.Start")
    print("content: " .. Edition.name)
    ClearLoadingScreen()
    CountRuns()
    local root = Engine.SceneObject("SampleRoot")
    Clock.Start(root)
    local coins, spin = ShowTitle()
    Lobby.Start(coins, spin)
    Mascot.Start(spin.gameObject.transform.parent)
    Carousel.Show()
    RestartIfAsked()
end

-- The app went to the background, where a phone may end it without another call. The host writes
-- the preferences to disk once this returns, so the count needs no explicit save.
function GameMain.OnNativePause()
    local DataUtils = Host.DataUtils
    local pauses = DataUtils.GetReadInt(PausesKey, 0) + 1
    DataUtils.SetSaveInt(PausesKey, pauses)
    print(string.format("paused (%d so far)", pauses))
    Host.HotfixedManager.Instance:StartCoroutine(function()
        coroutine.yield(nil)
        print("still in the background a frame later")
    end)
end

function GameMain.OnNativeResume()
    print("back from the background")
end

function GameMain.OnApplicationQuit()
    print(string.format("GameMain.OnApplicationQuit after %d updates, %d late updates, %d physics steps",
        Ticks.update, Ticks.late, Ticks.fixed))
end

GameMain.StumbleOnce = StumbleOnce
