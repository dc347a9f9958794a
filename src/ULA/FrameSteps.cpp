#include "Comun_S_C/Host.h"
#include "ULA/EmulationThread.h"
#include "ULA/Input.h"
#include "ULA/Joystick.h"
#include "ULA/KeyScript.h"
#include "ULA/MachineState.h"
#include "ULA/Screen.h"
#include "Z80/Z80State.h"

// The picture is shown before EndOfFrame, so the border after the frame's last border change
// shows as the previous frame left it.
void RunEmulationFrame() {
    if (TypingNow)
        TypeFrame();
    else if (UntouchedSinceReset && KeyPressed())
        UntouchedSinceReset = false; // the user typed: the machine is theirs now
    if (FrameRunner) FrameRunner();
    if (ShowFrame && Host.ShowPicture) Host.ShowPicture();
    EndOfFrame();
    if (UseJoystick) PollJoystick();
    ++FramesRun;
}
