; A turbo tape loader of our own, not the ROM's: it times EAR edges by counting polling loops.
;
; The signal it reads (all lengths in T-states, 3.5 MHz): a pilot of pulses of 1500, two sync
; pulses of 450, then the bits, most significant first, each two pulses of 500 (bit 0) or
; 1000 (bit 1). The block is flag, data and XOR checksum, as the ROM saves it.
;
; One polling loop takes 49 T-states (plus the I/O contention of the ULA port in the display
; stretch). Between two measurements some 100 to 220 T-states go uncounted, so a pilot pulse
; counts about 28 loops, a sync pulse about 7, a bit 0 (both pulses) about 17 and a bit 1
; about 37: the thresholds sit between them.
;
;   0x8000  main: loads a 6912-byte screen at 0x4000 with flag 0xFF, then prints "TURBO OK" or
;           "TURBO FAIL" on line 21 through the ROM's channel 2 and returns to BASIC.
;   0x8003  load: IX destination, DE byte count, A the flag expected; returns carry set when the
;           block loaded with a good checksum. Touches only RAM; no ROM call.

PilotLoops      equ 22      ; a pulse at least this long is pilot
BitLoops        equ 28      ; a bit at least this long is a 1
PilotPulses     equ 16      ; pilot pulses in a row before the sync is looked for

        org 8000h

        jp main
        jp load

main:
        ld ix,4000h
        ld de,6912
        ld a,0ffh
        call load
        ei
        ld hl,okText
        jr c,report
        ld hl,failText
report:
        push hl
        ld a,2                  ; the upper screen
        call 1601h              ; CHAN-OPEN
        pop hl
print:
        ld a,(hl)
        cp 0ffh                 ; the end (0 is a column of AT)
        ret z
        rst 10h
        inc hl
        jr print

okText:
        db 22,21,0,"TURBO OK",0ffh
failText:
        db 22,21,0,"TURBO FAIL",0ffh

load:
        di
        ld (flag),a
        xor a
        in a,(0feh)
        and 40h
        ld h,a                  ; H: the EAR level of the last edge

        include "Cintas/asm/edgebits.inc"


; Waits for the EAR level to leave H, counting loops in B from its value on entry. Carry set
; at the edge (H takes the new level), clear when B runs out first.
edge:
        inc b
        jr z,noEdge
        xor a                   ; port 0x00FE: its high byte is outside the contended range
        in a,(0feh)
        and 40h                 ; the EAR bit (this AND also lets the deck's auto play see us)
        cp h
        jr z,edge
        ld h,a
        scf
        ret
noEdge:
        and a
        ret

flag:
        db 0
