/*
 * Picks the model for a disk image, puts the image or a blank disk in drive A under the
 * write-protect toggle, and writes drive A out after the run. Each failure becomes a TRunError
 * naming the option and file.
 */
#include "Disk.h"

#include "Discos/DiskCommands.h"
#include "Medios/Abrir.h"
#include "ULA/FDC.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"
#include "ULA/TRDOS.h"

int RunModel(const TRunOptions& options) {
    // An explicit --model always wins, and without a disk image there is nothing to choose the
    // model by.
    if (options.ModelGiven || options.Disk.empty()) return options.Model;
    const int m = ModelForDisk(options.Disk, options.Model);
    // A negative result from ModelForDisk means no model was found for the image, so the default
    // stands.
    return m < 0 ? options.Model : m;
}

void InsertRunDisk(const TRunOptions& options) {
    // The toggle is set before the early return, so it applies even when no disk is inserted here.
    ProtectToggle = options.WriteProtect;
    if (options.Disk.empty() && !options.BlankDisk) return;
    if (!FloppyController)
        throw TRunError(std::string("the model \"") + Models[ModelIndex].Caption +
                        "\" has no floppy controller");
    // With both --blank-disk and --disk, the blank disk is made first and then the image is
    // inserted.
    if (options.BlankDisk) BlankDisk();
    if (options.Disk.empty()) return;
    // A TR-DOS disk on the +3 (named by --model) would load into a controller that cannot read it.
    const TMedio* format = FindMedium(options.Disk);
    if (format && format->Disk && !ModelTakesDisk(*format, ModelIndex))
        throw TRunError("--disk: the model \"" + std::string(Models[ModelIndex].Caption) + "\" cannot read " +
                        options.Disk);
    const std::string error = InsertDisk(options.Disk, options.WriteProtect);
    // The "Error Extension" key marks a file that is not a disk image; any other non-empty error
    // counts as a read failure.
    if (error == "Error Extension") throw TRunError("--disk: " + options.Disk + " is not a disk image");
    if (!error.empty()) throw TRunError("--disk: cannot read " + options.Disk);
}

void SaveRunDisk(const TRunOptions& options) {
    if (options.SaveDisk.empty()) return;
    // Saving needs a disk in drive A, and any non-empty result from SaveDisk is reported as a
    // write failure.
    if (!DiskInserted()) throw TRunError("--save-disk: drive A holds no disk");
    if (!SaveDisk(options.SaveDisk).empty()) throw TRunError("--save-disk: cannot write " + options.SaveDisk);
}
