-- Which content this is. The content server's copy says when it was published, so a start that
-- took the update shows it on the title screen.
return { name = "shipped with the app" }
