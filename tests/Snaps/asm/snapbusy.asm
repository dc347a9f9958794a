; A busy machine for the FSU continuation test. Each pass fills the first 256 bytes of the
; screen with a counter while changing the border and the speaker on every byte, then selects AY
; register (counter AND 7) and writes the counter to it; every 16th pass it waits for the
; interrupt with HALT. The ROM's own interrupt routine keeps running.
        org 0x6000

start:  ei
pass:   ld hl, 0x4000
        ld a, (counter)
        inc a
        ld (counter), a
        ld b, 0
fill:   ld (hl), a
        inc hl
        out (0xFE), a
        djnz fill
        ld bc, 0xFFFD
        and 7
        out (c), a
        ld b, 0xBF
        ld a, (counter)
        out (c), a
        and 15
        jr nz, pass
        halt
        jr pass

counter: db 0
