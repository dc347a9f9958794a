/*
 * Starts RZX playback and recording from the options before the first frame and stops them after
 * the last. Each failure becomes a TRunError naming the option and the file.
 */
#include "Recording.h"

#include "Acciones/RZXCommands.h"
#include "Medios/Abrir.h"

void StartRunRecording(const TRunOptions& options) {
    if (!options.PlayRZX.empty()) {
        // Playback is told whether --snapshot supplied a snapshot; the callback only returns that
        // captured flag.
        const bool external = !options.Snapshot.empty();
        const TFileOutcome outcome = StartPlayback(options.PlayRZX, [external] { return external; });
        if (!outcome.Ok())
            throw TRunError("--play-rzx: cannot play " + options.PlayRZX + ": " + outcome.Detail);
    }
    if (!options.RecordRZX.empty()) {
        const TFileOutcome outcome =
            StartRecording(options.RecordRZX, options.RecordSnapshot.value_or(TRecordingSnapshot::Z80));
        if (!outcome.Ok())
            throw TRunError("--record-rzx: cannot record " + options.RecordRZX + ": " + outcome.Detail);
    }
}

void FinishRunRecording(const TRunOptions& options) {
    // StopRZX is called whether or not anything was started; a non-empty error is reported against
    // the --record-rzx file.
    const std::string error = StopRZX();
    if (!error.empty()) throw TRunError("--record-rzx: cannot write " + options.RecordRZX + ": " + error);
}
