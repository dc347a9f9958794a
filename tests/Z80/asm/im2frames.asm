; Waits for frame interrupts in IM 2 with HALT; the handler counts them at "count" and after
; the tenth disables interrupts and halts for good.
        org 8000h
start:  di
        ld sp, 0C000h
        ld a, 80h
        ld i, a
        im 2
        xor a
        ld (count), a
        ei
wait:   halt
        jr wait
isr:    push af
        ld a, (count)
        inc a
        ld (count), a
        cp 10
        jr z, done
        pop af
        ei
        reti
done:   pop af
        di
        halt
count:  defb 0
        org 80FFh
vector: defw isr
