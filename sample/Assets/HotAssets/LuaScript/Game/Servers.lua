-- The game and chat servers this copy of the game talks to. The sample ships naming none and
-- plays offline; `./dev run` and the tests write the dev server's addresses here before packing.
return { game = "", chat = "", chatPort = 0, timeOutMs = 12000 }
