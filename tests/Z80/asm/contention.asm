; How long instructions whose internal T-states hold a contended address take on a running
; Spectrum (48K or 128K, loaded from tape through the ROM); the test reads "results" from a
; snapshot saved afterwards.
;
; The code, its stack and the data the instructions touch lie in 4000h-7FFFh. In the display's
; contended stretch of a line every access to that memory waits for the ULA, so each access
; starts in the last two T-states of one of the ULA's 8-T-state groups and time advances by whole
; groups. The screen is filled so that the floating bus names the group: each attribute byte
; holds its column (0-31), each pixel byte 80h + its column. Every case:
;
;   sync (HALT), a wait into the first screen line, the registers from the macro's arguments, then
;       in a,(0FFh)     ; first sample: the attribute the ULA fetches
;       ex af,af'
;       <the instruction>
;       in a,(0FFh)     ; second sample
;
; and stores both samples. Half their difference is the number of groups between the two reads
; of the port number: the instruction's time, contention included. The last cases run the
; instruction at 7FFFh and the second IN from 8000h ("edge"), to see single T-states; the two
; HALT cases read the T-state at which the frame interrupt ended the HALT ("afterHalt"). Model:
; the "is128" flag stretches the waits by the 25 T-states the 128K's screen starts later.

stack   equ 7F00h               ; the program's own stack, in contended memory
data    equ 7C00h               ; what the instructions read and write: contended
free    equ 9000h               ; the same, uncontended (slot 2 on both models)
vector  equ 0BEFFh              ; I = BEh between cases

        org 6000h

start:  di
        ld (basicSP), sp
        ld sp, stack
        ld hl, isr
        ld (vector), hl
        ld a, 0BEh
        ld i, a
        im 2

; 48K or 128K: page bank 1 at C000h and see whether the byte there changes. BANK_M (5B5Ch) holds
; the 128K's paging; on the 48K the port write reaches nothing.
        ld hl, 0C000h
        ld (hl), 0
        ld bc, 7FFDh
        ld a, (5B5Ch)
        xor 1
        out (c), a
        ld (hl), 1
        ld a, (5B5Ch)
        out (c), a
        ld a, (hl)
        xor 1                   ; 1: the bank-0 byte stayed 0, so this is the 128K
        ld (is128), a

; Screen: pixel bytes 80h + column, attributes the column.
        ld hl, 4000h
pixels: ld a, l
        and 1Fh
        or 80h
        ld (hl), a
        inc hl
        ld a, h
        cp 58h
        jr nz, pixels
attrs:  ld a, l
        and 1Fh
        ld (hl), a
        inc hl
        ld a, h
        cp 5Bh
        jr nz, attrs

; The data areas start at 0.
        ld hl, data
        call clear
        ld hl, free
        call clear

; toScreen turns: a wait of 29 + 26 * turns + 5 T-states on the 48K, 25 more on the 128K.
toScreen MACRO turns
        LOCAL wait, ready
        ld a, (is128)
        or a
        jr z, ready             ; 12 T-states; the 128K's way takes 37
        ld a, (is128)
        ld a, (is128)
        nop
ready:  ld bc, turns            ; 26 T-states a turn
wait:   dec bc
        ld a, b
        or c
        jr nz, wait
        ENDM

; before iv, sp0, hl0, de0, ix0: the frame start, a wait into the first screen line, then the
; registers (I, SP, HL, DE, IX, B = 2 so that DJNZ jumps, A' = 0) and the first sample. Every
; case runs the same instructions up to the sample, so each reaches it at the same point of the
; frame.
before  MACRO iv, sp0, hl0, de0, ix0
        call sync
        toScreen 545
        nop                     ; the first sample's read of 0FFh falls in the line's second or
        nop                     ; third group whichever T-state the interrupt came at: room
        nop                     ; before it for a late interrupt, after it for the longest
        nop                     ; case
        ld a, iv
        ld i, a
        ld hl, hl0
        ld de, de0
        ld ix, ix0
        ld b, 2
        ld sp, sp0
        xor a
        ex af, af'
        xor a                   ; port 00FFh: the floating bus, no contended I/O
        in a, (0FFh)
        ex af, af'
        ENDM

; after record: the second sample, then keep.
after   MACRO record
        in a, (0FFh)
        keep record
        ENDM

; keep record: both samples stored at record.
keep    MACRO record
        ld sp, stack
        ld (record + 1), a
        ex af, af'
        ld (record), a
        ld a, 0BEh
        ld i, a
        ENDM

        before 0BEh, stack, data, data, data
        after rNone

        before 0BEh, stack, data, data, data
        nop
        after rNop

        before 7Eh, stack, data, data, data
        inc bc                  ; IR twice: contended with I = 7Eh
        after rIncBC

        before 0BEh, stack, data, data, data
        inc bc
        after rIncBCFree

        before 7Eh, stack, data, data, data
        add hl, bc              ; IR seven times
        after rAddHL

        before 0BEh, stack, data, data, data
        add hl, bc
        after rAddHLFree

        before 0BEh, data + 40h, data, data, data
        ex (sp), hl             ; SP+1 once, SP twice
        after rExSP

        before 0BEh, free + 40h, data, data, data
        ex (sp), hl
        after rExSPFree

        before 0BEh, stack, data, data, data
        ld a, (ix + 5)          ; the displacement's address five times; (IX+5) holds 0
        after rLdIX

        before 0BEh, stack, data, data, data
        djnz next               ; B = 2: it jumps, holding the displacement's address five times
next:   after rDjnz

        before 0BEh, stack, data + 0C0h, data + 0E0h, data
        ldi                     ; DE twice
        after rLdi

        before 0BEh, stack, data + 0C0h, free + 0E0h, data
        ldi
        after rLdiFree

        before 0BEh, stack, data + 80h, data, data
        rld                     ; HL four times
        after rRld

        before 0BEh, stack, free + 80h, data, data
        rld
        after rRldFree

; At the top of contended memory: the instruction's byte at 7FFFh, the second sample's IN at
; 8000h, uncontended, so that it reads the port at the T-state the instruction ended at plus
; a constant and the sample tells single T-states apart: pixel byte or attribute, or the
; ULA's idle T-states (FFh). "edge" puts the opcode and one of the tails in place, "before"
; then sets IX to the way back.
edge    MACRO opcode, tail
        ld a, opcode
        ld (7FFFh), a
        ld hl, tail
        ld de, 8000h
        ld bc, 5
        ldir
        ENDM

        edge 34h, tailIn        ; INC (HL): HL once between the read and the write
        before 0BEh, stack, data + 80h, data, backInc
        jp 7FFFh
backInc: keep rIncHL

        edge 34h, tailIn
        before 0BEh, stack, free + 80h, data, backIncFree
        jp 7FFFh
backIncFree: keep rIncHLFree

        edge 0C5h, tailNopIn    ; PUSH BC: IR once, contended with I = 7Eh; the stack is not
        before 7Eh, free + 40h, data, data, backPush
        jp 7FFFh
backPush: keep rPush

        edge 0C5h, tailIn        ; without the NOP, which would put the read in the idle bus
        before 0BEh, free + 40h, data, data, backPushFree
        jp 7FFFh
backPushFree: keep rPushFree

; HALT: the frame interrupt ends it at T-state 0, 1, 2 or 3 of the next frame, as the halted
; NOPs fall; "afterHalt" then reads the floating bus at a fixed distance from that T-state: the
; first screen line's pixel byte of column 0, its attribute, column 1's pixel byte, its
; attribute. A HALT at a contended address, entered from T-state 7 of a group, whose NOPs wait
; for the ULA through every screen line; then the same from 8000h, uncontended.
afterHalt MACRO record
        toScreen 547
        inc hl
        inc hl
        inc hl
        inc hl
        ld bc, 00FFh
        in a, (c)               ; its last fetch comes before the screen for any of the four
        ld (record), a
        ENDM

        before 0BEh, stack, data, data, backHalt
        ei
        djnz halted             ; ends at T-state 7 of a group
halted: halt
        jp (ix)
backHalt: afterHalt rHalt

        edge 0, tailHalt        ; HALT at 8000h (7FFFh is not run)
        before 0BEh, stack, data, data, backHaltFree
        ei
        jp 8000h
backHaltFree: afterHalt rHaltFree

        ld a, 3Fh
        ld i, a
        im 1
        ld a, 0A5h
        ld (rDone), a
        ld sp, (basicSP)
        ei
        ret

; Waits for the frame interrupt; it returns with interrupts off.
sync:   ei
        halt
        ret

isr:    ret

; The tails copied to 8000h.
tailHalt:   halt
            jp (ix)
            nop
            nop
tailIn:     in a, (0FFh)
            jp (ix)
            nop
tailNopIn:  nop
            in a, (0FFh)
            jp (ix)

; Clears 256 bytes from HL.
clear:  ld d, h
        ld e, l
        inc de
        ld (hl), 0
        ld bc, 255
        ldir
        ret

basicSP: defw 0
is128:  defb 0

        org 7E00h
; Two samples a case: before and after the instruction.
rNone:      defs 2
rNop:       defs 2
rIncBC:     defs 2
rIncBCFree: defs 2
rAddHL:     defs 2
rAddHLFree: defs 2
rExSP:      defs 2
rExSPFree:  defs 2
rLdIX:      defs 2
rDjnz:      defs 2
rLdi:       defs 2
rLdiFree:   defs 2
rRld:       defs 2
rRldFree:   defs 2
rIncHL:     defs 2
rIncHLFree: defs 2
rPush:      defs 2
rPushFree:  defs 2
rHalt:      defb 0
rHaltFree:  defb 0
rDone:      defb 0

        end start
