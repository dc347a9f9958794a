; The AY through its ports on a 128K: a tone on channel A (period 256) for 50 frames, then
; channel B alone following envelope shape 14 (a triangle, envelope period 1024), held.

AYSelect equ 0xFFFD
AYDataHigh equ 0xBF             ; port 0xBFFD

        org 32768

start:  ld hl, tone
        call writeall
        ld b, 50                ; interrupts are on from BASIC: each HALT waits for a frame
wait:   halt
        djnz wait
        ld hl, envelope
        call writeall
hold:   halt
        jr hold

; Writes the register and value pairs at HL, up to a register number of 0xFF.
writeall:
        ld a, (hl)
        cp 0xFF
        ret z
        ld bc, AYSelect
        out (c), a
        inc hl
        ld a, (hl)
        ld b, AYDataHigh
        out (c), a
        inc hl
        jr writeall

tone:   db 0, 0x00, 1, 0x01     ; channel A period 256
        db 7, 0x3E              ; tone A on; tones B, C and all noise off
        db 8, 15                ; channel A fixed volume 15
        db 0xFF

envelope:
        db 8, 0                 ; channel A silent
        db 7, 0x3F              ; all tones and noise off: a channel outputs its volume
        db 11, 0x00, 12, 0x04   ; envelope period 1024
        db 9, 0x10              ; channel B follows the envelope
        db 13, 14               ; shape 14: up, down, up...
        db 0xFF

        end start
