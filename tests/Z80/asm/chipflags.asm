; The processor's hidden state as a running Spectrum (48K or 128K, loaded from tape through the
; ROM) shows it; the test reads "results" from a snapshot saved afterwards.
;
; 1. Each repeating block instruction is interrupted between repeats: the frame interrupt (IM 2,
;    vector word at 9AFFh) stores the return address, AF, BC and HL it found. The instructions
;    sit at A8xxh, so bits 13 and 11 of their address are set.
; 2. SCF and CCF after instructions that did and did not compute flags.
; 3. A run of EI straddling the frame interrupt takes none; the same stretch of NOPs after one
;    EI takes it.
;
; Timing: "sync" waits for a frame interrupt with HALT, whose routine returns with interrupts
; off, then waits about 67900 T-states, so the next interrupt (69888 T-states after the last on
; the 48K, 70908 on the 128K) comes 2000 to 3100 T-states into what runs next. Every stretch that
; must take it lasts 5000 T-states or more.

vector  equ 9AFFh               ; I = 9Ah, the data bus holds FFh
fill    equ 0C3h                ; the bytes the block instructions move, compare and send

        org 0A800h

start:  di
        ld a, 9Ah
        ld i, a
        im 2
        ld hl, 0C000h           ; C000h..CFFFh = fill, for LDxR and CPxR
        ld de, 0C001h
        ld bc, 0FFFh
        ld (hl), fill
        ldir
        ld hl, 9000h            ; 9000h..91FFh = fill, for the I/O ones (in the 128's RAM 2,
        ld de, 9001h            ; which the snapshot holds whatever is paged at C000h)
        ld bc, 01FFh
        ld (hl), fill
        ldir

; Block instructions: each record is the instruction's address, then the capture.
block   MACRO op, record, hl0, de0, bc0
        LOCAL at
        call sync
        ld hl, hl0
        ld de, de0
        ld bc, bc0
        ld a, 1
        scf                     ; F = 01h: only C set
        ei
at:     defb 0EDh, op
        ld hl, at
        ld (record), hl
        ld hl, capture
        ld de, record + 2
        ld bc, 8
        ldir
        ENDM

        block 0B0h, rLDIR, 0C000h, 0C000h, 1000h
        block 0B8h, rLDDR, 0CFFFh, 0CFFFh, 1000h
        block 0B1h, rCPIR, 0C000h, 0, 1000h
        block 0B9h, rCPDR, 0CFFFh, 0, 1000h
        block 0B3h, rOTIR, 9000h, 0, 00FFh
        block 0BBh, rOTDR, 91FFh, 0, 00FFh
        block 0B2h, rINIR, 9000h, 0, 00FFh
        block 0BAh, rINDR, 91FFh, 0, 00FFh

; SCF and CCF: F afterwards.
flagsTo MACRO result
        push af
        pop bc
        ld a, c
        ld (result), a
        ENDM

        ld bc, 0028h            ; POP AF: A = 00h, F = 28h, no flags computed
        push bc
        pop af
        scf
        flagsTo rScfAfterPop

        xor a
        ld b, 28h
        cp b                    ; F = BBh, computed
        scf
        flagsTo rScfAfterCp

        ld bc, 0028h
        push bc
        pop af
        scf
        scf
        flagsTo rScfTwice

        ld bc, 0028h
        push bc
        pop af
        ex af, af'              ; AF' = 0028h
        xor a
        ld b, 28h
        cp b
        ex af, af'              ; F = 28h, no flags computed
        scf
        flagsTo rScfAfterExAF

        ld bc, 0028h
        push bc
        pop af
        ccf
        flagsTo rCcfAfterPop

        ld a, 28h
        or a                    ; F = 2Ch
        ld a, 0                 ; a load computes no flags
        scf
        flagsTo rScfAfterLoad

        xor a
        ld b, 28h
        cp b
        ccf
        flagsTo rCcfAfterCp

; EI runs across the interrupt.
        call sync
        rept 1500
        ei
        endm
        di
        ld hl, (capture)
        ld (rEIRun), hl

        call sync
        ei
        rept 1500
        nop
        endm
        di
        ld hl, (capture)
        ld (rNopRun), hl

        ld a, 3Fh
        ld i, a
        im 1
        ld a, 0A5h
        ld (rDone), a
        ei
        ret

; Waits for a frame interrupt, then about 67900 T-states with interrupts off; the next one goes
; to "caught". The capture is cleared.
sync:   ld hl, synced
        ld (vector), hl
        ei
        halt
        ld hl, caught
        ld (vector), hl
        ld hl, 0
        ld (capture), hl
        ld bc, 2606             ; 26 T-states a turn
wait:   dec bc
        ld a, b
        or c
        jr nz, wait
        ret

synced: ret                     ; interrupts stay off

caught: ld (keepHL), hl
        pop hl
        ld (capture), hl
        push hl
        push af
        pop hl
        ld (capture + 2), hl
        ld (capture + 4), bc
        ld hl, (keepHL)
        ld (capture + 6), hl
        ret                     ; interrupts stay off

keepHL: defw 0
capture:
        defs 8                  ; return address, F, A, C, B, L, H

        org 0BF00h
; 10 bytes a block instruction: its address, then the capture.
rLDIR:  defs 10
rLDDR:  defs 10
rCPIR:  defs 10
rCPDR:  defs 10
rOTIR:  defs 10
rOTDR:  defs 10
rINIR:  defs 10
rINDR:  defs 10
rScfAfterPop:   defb 0
rScfAfterCp:    defb 0
rScfTwice:      defb 0
rScfAfterExAF:  defb 0
rCcfAfterPop:   defb 0
rScfAfterLoad:  defb 0
rCcfAfterCp:    defb 0
rEIRun:         defw 0FFFFh
rNopRun:        defw 0FFFFh
rDone:          defb 0

        end start
