// Input recordings (RZX): a starting snapshot and, for every frame, the processor's opcode
// fetches and the values its IN instructions read. Replaying the values with the same fetch
// counts reproduces the recorded run exactly.
//
// File layout (little-endian): "RZX!", version 0.12, flags; then blocks of id (1), length (4,
// the whole block) and data: 0x10 creator ("Moxtel"), 0x20 security information (refused),
// 0x30 snapshot (flags: bit 0 external file, bit 1 zlib; extension; uncompressed length; data),
// 0x80 input recording (frames, reserved, T-states at the start, flags: bit 0 encrypted
// (refused), bit 1 zlib; then the frames to the end of the file). A frame is its fetch count
// (2), its IN count n (2) and n values; n = 0xFFFF repeats the previous frame's values.
//
// TRZX is the file class. Reading, it walks the blocks and keeps the embedded snapshot without
// touching the machine (so a preview changes nothing); the snapshot's reader (the media
// table's) then puts the machine into the recorded state. Recording, it takes the machine's
// snapshot at once and keeps the file in memory until Finish writes it whole. RZXCommands.h
// makes an object current and hooks it into the processor and the machine.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Acciones/FrameStream.h"
#include "Comun_S_C/OutStream.h"
#include "Comun_S_C/Previo.h"
#include "Comun_S_C/Stream.h"
#include "ULA/RZXHooks.h"

// The IN values of one frame. A frame record counts them in 16 bits with 0xFFFF kept for
// "repeated", so this holds every count a file can give (a tight loop of INs makes over 6000 a
// frame, far beyond the 4096 of the first implementations).
constexpr int InBufferSize = 0xFFFE;
inline std::array<uint8_t, InBufferSize> InBuffer;

// The base of the action files: the hooks of a recording or playback.
class TAccion : public TPrevio {
public:
    // Playback: the next recorded IN value (0xFF once the frame's values are spent).
    virtual uint8_t NextIn() = 0;
    // Recording: keeps the value an IN yielded.
    virtual void RecordIn(uint8_t value) = 0;
    // Playback: loads the next frame, or marks the playback finished.
    virtual void NextFrame() = 0;
    // Recording: writes the finished frame.
    virtual void EndFrame() = 0;

    // Playback: the machine state was not set from the file (an external snapshot or none).
    bool SnapshotPending = false;
};

// The snapshot a recording embeds: Z80 (the 48K and the 128K, read by every player) or SZX.
enum class TRecordingSnapshot : uint8_t { Z80, SZX };

class TRZX : public TAccion {
public:
    // Reading: walks the blocks up to the input recording; the machine is left alone. Throws
    // TFormatError for a bad signature, a security block, a snapshot of a type other than SNA,
    // Z80 or SZX or whose lengths lie, an encrypted input block or none.
    explicit TRZX(TStream stream);
    // Recording from the machine as it is now, embedding a snapshot of that kind; fileName is
    // written by Finish. Throws TFormatError when the snapshot cannot be made.
    explicit TRZX(std::string fileName, TRecordingSnapshot kind = TRecordingSnapshot::Z80);

    // A black picture and "RZX".
    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    uint8_t NextIn() override;
    void RecordIn(uint8_t value) override;
    void NextFrame() override;
    void EndFrame() override;

    // Recording: a frame run has ended. A stretch without interrupts (a tape loader runs under
    // DI) must not make one frame record of many frames, whose 16-bit fetch count would
    // overflow; so a frame that ends with interrupts disabled ends a record, unless the next
    // frame's interrupt window takes an interrupt, which ends it there instead. Each frame run
    // thus ends exactly one record as long as interrupts come in the windows or stay off, and
    // a record never spans more than two frames. Playback takes no interrupt after a record
    // that ends with interrupts disabled, as the recorded run took none.
    void FrameRunEnded();
    // Playback: the embedded snapshot's extension (upper case) and bytes; it chooses the model.
    const std::string& SnapshotType() const { return SnapshotExtension; }
    const std::vector<uint8_t>& SnapshotBytes() const { return Snapshot; }
    // Playback: prepares the first frame's state (InBuffer filled with 0xFF, counters cleared).
    void StartPlayback();
    // Playback: no frame is left (the count ran out or the data ended).
    bool Finished() const { return Done; }
    // Recording: writes the pending frame, completes the input block and replaces the file
    // whole; throws TFormatError when it cannot be written.
    void Finish();
    bool Recording() const { return !FileName.empty(); }

    int32_t StartTStates = 0; // the T-state counter of the input-recording block
    int64_t Frames = 0;       // playback: frames still to play; recording: frames written

private:
    void ReadSnapshotBlock(int64_t blockEnd);
    void ReadInputBlock();

    TStream Stream;
    std::unique_ptr<TFrameReader> FrameReader; // playback
    std::unique_ptr<TFrameWriter> FrameWriter; // recording
    std::vector<uint8_t> Snapshot;             // the embedded snapshot, uncompressed
    std::string SnapshotExtension;             // "SNA", "Z80" or "SZX"
    TOutStream Out;                            // recording: the file before the frames
    std::string FileName;                      // recording: the file to write
    size_t BlockStart = 0;                     // recording: the input block's id byte in Out
    int32_t InLeft = 0;
    int32_t InIndex = 0;
    int32_t LastInCount = 0;
    bool Repeated = false;
    bool Done = false;
    // Recording: a record ends where the last frame run ended with interrupts disabled, after
    // SplitFetches fetches and SplitIns values, unless the window after it takes an interrupt.
    bool SplitPending = false;
    int32_t SplitFetches = 0, SplitIns = 0;
    // Writes a frame record of fetches and the first ins values of InBuffer.
    void WriteRecord(int32_t fetches, int32_t ins);
    void CommitSplit();
};
