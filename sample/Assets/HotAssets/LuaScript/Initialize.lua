-- Runs first. Defines the globals that the host calls every frame and every physics step.

local ticks = {update = 0, late = 0, fixed = 0}
Ticks = ticks

function Update(deltaTime, unscaledDeltaTime)
    ticks.update = ticks.update + 1
    if ticks.update == 60 then
        print(string.format("Update has ticked 60 frames (last step %.3f s, unscaled %.3f s)", deltaTime,
            unscaledDeltaTime))
    elseif ticks.update == 90 then
        print("a deliberate script error follows: the host logs it with its trace and the game goes on")
        GameMain.StumbleOnce()
    end
end

function LateUpdate()
    ticks.late = ticks.late + 1
end

function FixedUpdate(fixedDeltaTime)
    ticks.fixed = ticks.fixed + 1
end

print("Initialize loaded")
