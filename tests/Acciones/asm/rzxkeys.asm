; A keyboard-driven program for the RZX round trips. It runs under IM 2 with an interrupt
; routine of its own that reads no port, so the number of INs of each frame is the program's:
; frame f reads the keyboard (port 0xFE, a row chosen by the frame) 40 x (f AND 7) times (none
; when that is 0), and every 16th frame also reads port 0xFFFD (the AY on the 128K) 4200 times
; in one go, more than the 4096 of the first implementations. Every value read lands on the
; screen, so the screen shows what was typed. Load at 0x7FFF; start with I = 0x7F, IM 2 and
; IFF1 = 1 at `main` (0x8001).
        org 0x7FFF

vector: dw isr                  ; I = 0x7F: the interrupt's vector sits at 0x7FFF

main:   halt
        ld a, (frame)
        inc a
        ld (frame), a
        and 7
        jr z, many
        ld b, a                 ; (f AND 7) groups of 40 keyboard reads
group:  push bc
        ld b, 40
        ld a, (frame)
        rlca
        and 0xFE
        or 0x01                 ; a row pattern from the frame: some rows held low
        cpl
        ld d, a
        ld hl, (cursor)
read:   ld a, d
        in a, (0xFE)
        ld (hl), a
        inc hl
        ld a, h
        cp 0x58                 ; wrap within the pixels
        jr c, next
        ld h, 0x40
next:   djnz read
        ld (cursor), hl
        pop bc
        djnz group
many:   ld a, (frame)
        and 15
        jr nz, main
        ld bc, 0xFFFD
        rept 4200
        in a, (c)
        endm
        ld (0x5800), a          ; the last value as an attribute
        jp main


isr:    push af
        ld a, (ticks)
        inc a
        ld (ticks), a
        pop af
        ei
        reti

frame:  db 0
ticks:  db 0
cursor: dw 0x4000
