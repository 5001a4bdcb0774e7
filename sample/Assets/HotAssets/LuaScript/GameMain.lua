-- The game's entry point. The host calls GameMain.Start() once "Initialize" has run.

local Clock = require("Game.Clock")

GameMain = {}

local RunsKey = "sample.runs"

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
end

-- A deliberate mistake a few frames in: the host logs it with its trace, and the game goes on.
local function StumbleOnce()
    local missing = nil
    missing.field = 1
end

function GameMain.Start()
    print("GameMain.Start")
    CountRuns()
    local root = Engine.SceneObject("SampleRoot")
    Clock.Start(root)
end

function GameMain.OnApplicationQuit()
    print(string.format("GameMain.OnApplicationQuit after %d updates, %d late updates, %d physics steps",
        Ticks.update, Ticks.late, Ticks.fixed))
end

GameMain.StumbleOnce = StumbleOnce
