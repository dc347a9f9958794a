/*
 * Streams each frame's SamplesPerFrame bytes of SampleBuffer into a WAV file named after the
 * target with ".part" added. Finishing rewrites the 44-byte header with the real data size and
 * renames the file onto the target. The file handle, the two names, the sample count, the rate
 * taken at the start and a failure flag are shared by every call. Start comes first, then
 * CaptureFrameSamples once per frame, then finish. A failed write only sets the flag, so later
 * frames are skipped and finishing gives up on the file.
 */
#include "AY/SoundCapture.h"

#include <cstdio>
#include <filesystem>

#include "AY/SoundBuffer.h"

namespace {

constexpr uint32_t HeaderBytes = 44;
// The RIFF size field holds 36 plus the data size, so the data may be at most 0xFFFFFFFF - 36
// bytes for that sum to fit in 32 bits.
constexpr uint32_t LargestData = 0xFFFFFFFFu - (HeaderBytes - 8); // what the RIFF size can tell

std::FILE* File = nullptr;
std::string Target, Temporary;
int64_t Samples = 0;
// Finishing writes the header with this rate, even if SampleRate has changed during the capture.
uint32_t Rate = 0; // as the capture started
bool Failed = false;

// WAV fields are little-endian: the low byte comes first.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

// The canonical 44-byte header of a PCM file: RIFF, a 16-byte "fmt " chunk, then "data".
void BuildHeader(uint8_t (&h)[HeaderBytes], uint32_t rate, uint32_t dataBytes) {
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const int at[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) h[at[i] + c] = static_cast<uint8_t>(tags[i][c]);
    // The RIFF size counts everything after its own 8 bytes, for example 36 + 1000 = 1036 for 1000
    // samples.
    Put32(h + 4, HeaderBytes - 8 + dataBytes);
    Put32(h + 16, 16);   // fmt chunk size
    Put16(h + 20, 1);    // PCM
    Put16(h + 22, 1);    // mono
    Put32(h + 24, rate); // samples a second
    // One byte per sample in mono, so the byte rate equals the sample rate.
    Put32(h + 28, rate); // bytes a second
    Put16(h + 32, 1);    // block size
    Put16(h + 34, 8);    // bits a sample
    Put32(h + 40, dataBytes);
}

// Also used after the file has been closed, when it only deletes the temporary file.
void Abandon() {
    if (File) std::fclose(File);
    File = nullptr;
    std::error_code ignored;
    std::filesystem::remove(Temporary, ignored);
}

// A capture still open when the program ends was never finished: leave no partial file.
struct TUnfinishedCapture {
    // Runs at a normal program exit and deletes the ".part" file of a capture that was never
    // finished.
    ~TUnfinishedCapture() {
        if (File) Abandon();
    }
} UnfinishedCapture;

} // namespace

bool StartSoundCapture(const std::string& path, std::string& error) {
    // Starting again throws away any capture still open, together with its partial file.
    if (File) Abandon();
    if (SampleRate == 0) {
        error = "sound capture needs a sample rate";
        return false;
    }
    Target = path;
    Temporary = path + ".part";
    File = std::fopen(Temporary.c_str(), "wb");
    if (!File) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    Rate = static_cast<uint32_t>(SampleRate);
    uint8_t header[HeaderBytes];
    BuildHeader(header, Rate, 0);
    // The header holds zero sizes until finishing. A failed write here is not reported now; it
    // makes FinishSoundCapture fail later.
    Failed = std::fwrite(header, 1, HeaderBytes, File) != HeaderBytes;
    Samples = 0;
    return true;
}

void CaptureFrameSamples() {
    if (!File || Failed) return;
    // Checked before writing, so Samples never goes past what the header can record.
    if (Samples + SamplesPerFrame > LargestData) {
        Failed = true;
        return;
    }
    const auto count = static_cast<size_t>(SamplesPerFrame);
    Failed = std::fwrite(SampleBuffer, 1, count, File) != count;
    Samples += SamplesPerFrame;
}

int64_t CapturedSampleCount() { return Samples; }

bool FinishSoundCapture(std::string& error) {
    if (!File) {
        error = "no sound capture is open";
        return false;
    }
    uint8_t header[HeaderBytes];
    // The cast cannot lose data, because the check in CaptureFrameSamples keeps Samples at or
    // below LargestData.
    BuildHeader(header, Rate, static_cast<uint32_t>(Samples));
    bool ok = !Failed && std::fseek(File, 0, SEEK_SET) == 0 &&
              std::fwrite(header, 1, HeaderBytes, File) == HeaderBytes;
    // fclose comes first in the expression, so the file is closed even when an earlier step
    // failed.
    ok = std::fclose(File) == 0 && ok;
    File = nullptr;
    std::error_code renameError;
    if (ok) std::filesystem::rename(Temporary, Target, renameError);
    if (!ok || renameError) {
        error = "cannot write \"" + Target + "\"";
        // File is already null here, so this only deletes the temporary file; the target is left
        // as it was.
        Abandon();
        return false;
    }
    return true;
}
