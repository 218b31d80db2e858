#pragma once
// The parts the higher subsystems add to the framework's registration points: the progress wipe's
// clearing steps, the kinds of object the stashes switch with their sectors, the input script's aim
// handlers, the route line's destination for placed markers, and the reader of the old weapon flags
// for the save migration. RegisterScenes runs it; running it again changes nothing.
namespace vc {

void RegisterSubsystemLinks();

}  // namespace vc
