-- A script routine run by the engine: it waits on the engine's own wait instructions.

local Clock = {}

function Clock.Start(root)
    local host = Host.HotfixedManager.Instance
    host:StartCoroutine(function()
        coroutine.yield(Engine.WaitForSeconds(0.5))
        print(string.format("half a second later: frame %d", Engine.Time.frameCount))
        coroutine.yield(nil)
        print(string.format("and one frame more: frame %d", Engine.Time.frameCount))
    end)
    host:StartCoroutine(function()
        coroutine.yield(Engine.WaitForEndOfFrame())
        print(string.format("%s is %s", root.name, root.active and "active" or "inactive"))
    end)
end

return Clock
